// A whole play seen through the camera: stadium show, aiming, the ball's run and the framing of
// its end. From one frame to the next the camera may speed up or slow down, but never jump.
#include <glm/geometric.hpp>

#include "camera_scene.h"
#include "engine/math/quat.h"

namespace striker {
namespace {

class CameraWholePlay : public CameraScene {
  protected:
    // Runs n frames, measuring how much the camera's motion changes between frames.
    void watch(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            const glm::vec3 p = cam().position();
            const glm::quat r = cam().rotation();
            const glm::vec3 step = p - lastPosition;
            const float turn = eng::math::angle(lastRotation, r);
            if (watched > 1) {
                worstJerk = std::max(worstJerk, glm::length(step - lastStep));
                worstTurnChange = std::max(worstTurnChange, std::abs(turn - lastTurn));
            }
            lastStep = step;
            lastTurn = turn;
            lastPosition = p;
            lastRotation = r;
            ++watched;
        }
    }
    glm::vec3 lastPosition{0.0f}, lastStep{0.0f};
    glm::quat lastRotation{1, 0, 0, 0};
    float lastTurn = 0.0f;
    float worstJerk = 0.0f;
    float worstTurnChange = 0.0f;
    int watched = 0;
};

TEST_F(CameraWholePlay, NothingJumps) {
    build();
    frames(1);
    lastPosition = cam().position();
    lastRotation = cam().rotation();
    GameLogic::GameTime = 30.0f;

    logic->SetPhase(Phase::Aim);
    logic->ShowStadium();
    watch(60);
    // Aiming up and to the right, the drag growing.
    player->isAiming = true;
    for (int i = 0; i < 60; ++i) {
        striker->transform().setEulerAngles({0, i * 0.5f, 0});
        player->offset = {i * -3.0f, i * -6.0f};
        watch(1);
    }
    // The kick: the ball runs up the field.
    player->isAiming = false;
    player->offset = {0, 0};
    logic->SetPhase(Phase::Roll);
    const glm::vec3 run = glm::normalize(glm::vec3(0.5f, 0.0f, 0.866f)) * (14.0f / 60.0f);
    for (int i = 0; i < 90; ++i) {
        ball->transform().setPosition(ball->transform().position() + run);
        watch(1);
    }
    // An opponent takes it.
    logic->SetPhase(Phase::Intersepted);
    camera->SetTargetPosition(ball->transform().position(), false);
    watch(100);

    // The stadium show carries the camera some 70 units in 0.7 s; its easing is the steepest
    // change of pace in a play.
    EXPECT_LT(worstJerk, 0.35f);
    EXPECT_LT(worstTurnChange, 0.6f);
}

}  // namespace
}  // namespace striker
