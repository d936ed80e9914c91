#pragma once
// A teammate: runs up the field, goes for a pass within reach, takes the ball on touch and
// becomes the striker, then turns up the field and bursts forward with the ball. The player's
// own goalkeeper, who makes the opening pass, is a teammate marked `friendlyGoalie`.
#include "engine/core/routine.h"
#include "game/actors/base_control.h"

namespace striker {

class FriendlyControl : public BaseControl {
  public:
    // Speed at the start of a burst dribble (twice the running speed).
    float burstSpeed = 0.0f;
    float moveWithBallSpeed = 0.0f;
    eng::RoutineHandle rotateToBallPosCoroutine;
    bool friendlyGoalie = false;
    // Parked at the end of the field until the ball comes back level or it becomes the striker.
    bool reachedEnd = false;
    eng::Ref<eng::GameObject> boostParticle;

    using BaseControl::SetStats;
    void SetStats(float newSpeed, float newStrength, float newIntelligence,
                  float newDefence) override;
    void Move() override;
    // Turns up the field after a reception, then starts the burst dribble.
    void RotateToBallPos();
    void StopRotateToBallCoroutine();

    nlohmann::json DumpJson() const override;
    const char* Kind() const override { return friendlyGoalie ? "ownGoalkeeper" : "teammate"; }
    bool IsGoalkeeper() const override { return friendlyGoalie; }

  protected:
    void awake() override;
    void onTriggerEnter(eng::Collider& other) override;

  private:
    // Within one unit of the end line, or beyond it.
    bool NearEnd() const;
    bool IsStriker() const;
    bool BallReachable() const;
    // Stops at the end of the field and waits there.
    void ParkAtEnd(bool kickReady);
    void Receive(eng::Collider& ball);
    void StartBurst();
    eng::Routine RotateToBallRoutine();
    eng::Routine BurstDecay();
};

}  // namespace striker
