#pragma once
// The striker's aiming and shooting: turns the one-finger slingshot gesture into passes and
// shots, eases the game into slow motion while the finger is down, draws the aim line with its
// path check and landing preview, and runs the first-time tutorial hints.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"

namespace eng {
class LineRenderer;
class Material;
}  // namespace eng

class TutorialValues;

namespace striker {

class BallController;
class FriendlyControl;
class LinePathChecker;
class LandingLocationController;

class PlayerControl : public eng::Component {
  public:
    eng::Ref<LinePathChecker> linePathChecker;
    eng::Ref<LandingLocationController> landingIndicator;
    bool touching = false;
    glm::vec2 startTouchPos{0.0f};
    glm::vec2 currentTouchPos{0.0f};
    glm::vec2 offset{0.0f};
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::LineRenderer> shadowLineRenderer;
    const eng::Material* baseLineMat = nullptr;
    const eng::Material* arcLineMat = nullptr;
    float charge = 0.0f;
    float shootAngle = 0.0f;
    float startAngle = 0.0f;
    bool angleCheck = false;
    bool arcShotRequired = false;
    eng::Ref<FriendlyControl> selectedBlock;
    eng::Ref<FriendlyControl> startBlock;
    eng::Ref<::TutorialValues> tutorialAnimationValues;
    eng::math::AnimationCurve burstSpeedCurve;
    eng::math::Gradient floorGradient;
    eng::math::Gradient airGradient;
    eng::math::Gradient neutralFloorGradient;
    eng::math::Gradient neutralAirGradient;
    eng::math::Gradient enemyAirGradient;
    eng::math::Gradient enemyFloorGradient;
    eng::math::Gradient friendlyAirGradient;
    eng::math::Gradient friendlyFloorGradient;
    bool lerpGameSpeed = false;
    float lerpGameSpeedAmount = 0.0f;
    float selectedGameSpeed = 1.0f;
    float ballCounter = 0.0f;
    eng::RoutineHandle showTutorial;
    eng::RoutineHandle rotateToBallDelayCoroutine;
    eng::RoutineHandle shootCoroutine;
    float prevDist = 0.0f;
    float chargePlay = 0.0f;
    float timeStamp = 0.0f;
    bool isAiming = false;
    bool pressedWhileTutorial = false;
    bool pressedBeffore = false;
    bool showBaseTutorialLine = true;

    void SetData(FriendlyControl* startPlayer);
    void SelectBlock(FriendlyControl* controller, glm::vec3 position);
    void ResetPlayer();
    bool IsPlayerAiming() const { return isAiming; }
    void SetLineGradient(const eng::math::Gradient& gradient) { floorGradient = gradient; }
    void SetAirGradient(const eng::math::Gradient& gradient) { airGradient = gradient; }
    void Shoot();

    // Aim line drawing.
    void SetStraightLine(float lineLength);
    void SetArcLine(float straightLineLenght);
    glm::vec3 ArcPointPositionAtTime(glm::vec3 velocity, float time) const;
    void ClearLine();
    void ClearInstantlyLine();

    void StopPlayerRotateToBallDelayCoroutine();
    void StopTutorial();

    // The pull of a drag of `pixels` on a screen of `screen` pixels, in the units the aim rules
    // use: measured against the 1920-pixel reference height so every screen pulls alike. Zero
    // for a screen without size.
    static float PullOf(glm::vec2 pixels, glm::ivec2 screen);

    static constexpr int kLinePoints = 10;
    static constexpr int kShadowPoints = 3;

  protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void EaseTimeScale();
    void AimUpdate();
    void Turn(float heading);
    void UpdateLineLooks();
    void BlendLineColors();
    void ResetPathColors();
    void ShowTutorialLine();
    void Press();
    void Release();
    void ResetLineState();
    void WearLineMaterial(const eng::Material* material);
    void MovePointsTowards(const glm::vec3* targets, int count);
    float EaseFraction(float speed) const;
    LandingLocationController* Landing() const;
    eng::Routine ShootSequence();
    void FaceShotHeading(BallController& ball) const;
    eng::Routine RotateToBallDelay();
    eng::Routine TutorialSequence();

    // The pull of the last aim frame (reported with the shot).
    float lastPull_ = 0.0f;
    // The arc tutorial draws the line over its darkened background.
    bool linesOverlay_ = false;
};

}  // namespace striker
