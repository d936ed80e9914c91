#pragma once
// The camera director: places the camera when a play starts, follows the striker while the
// player aims and the ball while it travels, widens the view with the aiming drag, frames the
// end of a play, dims the scene behind the aiming tutorial, and runs the scripted shows (the
// stadium fly-in, the big-game fly-in, the orbit after a match, the lucky-ladder views).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/curve.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace striker {

class BaseControl;

class CameraControl : public eng::Component {
  public:
    // Editor-set easing curves, each evaluated over normalised time 0..1 and used as an
    // interpolation fraction.
    eng::math::AnimationCurve rotationCurve = eng::math::AnimationCurve::smooth01();
    eng::math::AnimationCurve moveCurve = eng::math::AnimationCurve::smooth01();
    eng::math::AnimationCurve stadiumShowCurve = eng::math::AnimationCurve::smooth01();
    eng::math::AnimationCurve stadiumShowRotationCurve = eng::math::AnimationCurve::smooth01();
    // Rate of the field-of-view easing per second of unscaled time.
    float fowSpeed = 10.0f;
    // Full-screen dark sprite in front of the camera.
    eng::Ref<eng::SpriteRenderer> background;
    eng::math::AnimationCurve rotationBeforePrizeCurve = eng::math::AnimationCurve::smooth01();
    // The camera on this object, looked up at creation.
    eng::Ref<eng::Camera> camera;

    // Running sequences; each handle is set while its sequence runs.
    eng::RoutineHandle rotateCoroutine;
    eng::RoutineHandle moveCoroutine;
    eng::RoutineHandle rotateAroundCoroutine;
    eng::RoutineHandle luckyLadderCoroutine;

    // Smoothing time in seconds of the damped follow.
    float smoothSpeed = 0.22f;
    // Scene time of the last frame spent aiming.
    float aimTime = 0.0f;
    glm::vec3 currentOffset{0.0f, 11.0f, -9.0f};
    glm::vec3 offset{0.0f, 11.0f, -9.0f};
    glm::vec3 zoomOffset{0.0f};
    glm::vec3 aimOffset{0.0f, 14.0f, -14.0f};
    glm::vec3 luckyLadderOffset{0.0f, 18.0f, 18.6f};
    glm::vec3 luckyLadderRotation{18.0f, 180.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 endStadiumShowRotation{40.0f, 0.0f, 0.0f};
    glm::vec3 targetPosition{0.0f};
    eng::RoutineHandle backgroundFadeCoroutine;

    // Places the camera for the start of a play.
    void SetCamera();
    // Frames a point at the end of a play (at once when `instant`). During a live play only the
    // offsets are refreshed.
    void SetTargetPosition(glm::vec3 newPosition, bool instant);
    // Recomputes zoomOffset and stages the scorer for the celebration (the argument is unused).
    void UpdateZoomOffset(bool cameraIsFurther);
    // A goal with time left, or a match won on time.
    bool IsGoalCamera() const;
    // Dims and undims the scene.
    void ShowBackground();
    void HideBackground();

    // The shows. Each ends by calling back the match flow.
    void StadiumShow();
    void BigGameShow();
    // Orbits about the vertical through `lookTarget` after `delay` seconds of game time.
    void RotateAround(glm::vec3 lookTarget, float delay);
    void MoveToLuckyLadder(bool instantWithFade);
    void MoveCameraCloser(float offsetValue);

    bool IsRunning(const eng::RoutineHandle& handle) const;
    // The stadium or big-game show runs; the follow waits for it.
    bool IsShowRunning() const;
    // The camera has taken its start position for the play (the shows begin from there).
    bool IsPlaced() const { return placed_; }
    // The orbit's progress, for the state dump and the tests.
    float orbitTurned() const { return orbitTurned_; }
    bool continueButtonShown() const { return continueShown_; }

    // The `camera` section of the state dump.
    nlohmann::json Dump() const;

  protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    void Follow();
    void UpdateFieldOfView();
    void StageScorer(BaseControl& striker, float& x, float z);
    void ClearCelebrationArea(glm::vec3 centre);
    glm::vec3 LadderViewPosition(glm::vec3 board, float zOffset) const;

    eng::Routine OpeningPlacement();
    eng::Routine Rotate(glm::quat to, float duration);
    eng::Routine Move(glm::vec3 to, float duration);
    eng::Routine TurnStriker(eng::Ref<BaseControl> striker, glm::quat to);
    eng::Routine StadiumShowSequence();
    eng::Routine BigGameShowSequence();
    eng::Routine RotateAroundSequence(glm::vec3 lookTarget, float delay);
    eng::Routine LadderMove();
    eng::Routine LadderFadedJump();
    eng::Routine CloserSequence(float offsetValue);
    eng::Routine BackgroundFade(float targetAlpha, bool activeAtEnd);

    eng::RoutineHandle openingCoroutine_;
    eng::RoutineHandle stadiumShowCoroutine_;
    eng::RoutineHandle bigGameShowCoroutine_;
    eng::RoutineHandle closerCoroutine_;
    eng::RoutineHandle strikerTurnCoroutine_;
    float orbitTurned_ = 0.0f;
    bool continueShown_ = false;
    bool placed_ = false;
};

}  // namespace striker
