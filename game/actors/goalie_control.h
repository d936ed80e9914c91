#pragma once
// The opponents' goalkeeper: patrols a box in front of its goal, slides sideways to stay between
// ball and goal, dives or jumps for a shot at its side of the goal, and saves what it touches.
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "game/actors/enemy_control.h"

namespace eng {
class BoxCollider;
}

namespace striker {

// Keeps an object (the keeper's ground ring) under a target on the ground plane.
class FollowTargetOnPlaneController : public eng::Component {
  public:
    eng::Ref<eng::GameObject> target;
    bool follow = true;

  protected:
    void lateUpdate() override;
};

class GoalieControl : public EnemyControl {
  public:
    eng::Ref<FollowTargetOnPlaneController> circleController;
    // The animated model, which the dives move away from the root.
    eng::Ref<eng::GameObject> animatedCharacter;
    // Enabled only while diving.
    eng::Ref<eng::BoxCollider> headCollider;
    std::vector<glm::vec3> movePositions;
    int moveIndex = 0;
    float lastDirectionX = 0.0f;
    glm::quat startRotation{1, 0, 0, 0};
    glm::quat endRotation{1, 0, 0, 0};

    // Every bump or reversal sends the keeper to its next patrol point.
    void FindDirection(bool moveForward) override;
    void FindDirection(glm::vec3 awayFrom) override;
    void InverseDirection() override;
    void Move() override;
    void LookToDirection() override;
    void SetTriggerIdle() override;
    void SetTriggerBallIdle() override;

    // Decides on a dive for the ball in flight and starts it.
    void CheckForDive(float distToDive);
    void SetTriggerStepLeft();
    void SetTriggerStepRight();
    void SetTriggerDiveRight();
    void SetTriggerDiveLeft();
    void SetTriggerCatch();
    void SetTriggerIdleAfterDive();
    void ResetMovePos();
    // The point of the line through a and b closest to the keeper.
    glm::vec3 GetPointBetweenBall(glm::vec3 a, glm::vec3 b) const;
    // How long the keeper may wait for a dive pose, in seconds of game time.
    float DiveWaitLimit();

    const char* Kind() const override { return "goalkeeper"; }
    bool IsGoalkeeper() const override { return true; }

  protected:
    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

  private:
    eng::Routine DiveRoutine(bool rootCorrection);
    void StartDive(bool rootCorrection);
    // Moves the root to where the dive left the body.
    void CorrectRoot();
    glm::vec3 ClampIntoBox(glm::vec3 target) const;

    eng::RoutineHandle dive_;
};

}  // namespace striker
