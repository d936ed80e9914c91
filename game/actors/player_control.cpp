/*
 * Turns a finger's pull into a pass or an arcing shot. Each frame update eases the game speed,
 * rules out moments when aiming is not allowed, and hands the pointer to Press, AimUpdate or
 * Release. Press slows the game, AimUpdate turns the pull into charge, angle and line, and Release
 * restores the speed and calls Shoot. A charge of zero means no kick; otherwise ShootSequence
 * plays the kick over time and holds off new aiming until it ends. SelectBlock names the next
 * striker and reopens the Aim phase.
 */
#include "game/actors/player_control.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "game/actors/ball_controller.h"
#include "game/actors/friendly_control.h"
#include "game/actors/goalie_control.h"
#include "game/actors/landing_location_controller.h"
#include "game/actors/line_path_checker.h"
#include "game/actors/striker_ui.h"
#include "game/audio_fx/audio.h"
#include "game/audio_fx/sound_controller.h"
#include "game/camera/camera_control.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"
#include "game/levels/tutorial_values.h"

namespace striker {
namespace {
using P = PlayerControl;
[[maybe_unused]] const bool registered =
    eng::reflect<P>("PlayerControl")
        .field("linePathChecker", &P::linePathChecker)
        .field("landingIndicator", &P::landingIndicator)
        .field("shadowLineRenderer", &P::shadowLineRenderer)
        .field("baseLineMat", &P::baseLineMat)
        .field("arcLineMat", &P::arcLineMat)
        .field("tutorialAnimationValues", &P::tutorialAnimationValues)
        .field("burstSpeedCurve", &P::burstSpeedCurve)
        .field("neutralFloorGradient", &P::neutralFloorGradient)
        .field("neutralAirGradient", &P::neutralAirGradient)
        .field("enemyAirGradient", &P::enemyAirGradient)
        .field("enemyFloorGradient", &P::enemyFloorGradient)
        .field("friendlyAirGradient", &P::friendlyAirGradient)
        .field("friendlyFloorGradient", &P::friendlyFloorGradient)
        .field("showBaseTutorialLine", &P::showBaseTutorialLine);

// The canvas is laid out for a 1920-pixel-high screen; pulls are measured in those units.
constexpr float kReferenceHeight = 1920.0f;

GameLogic* Logic() {
    return The::GameLogic.get();
}

bool TutorialPassed() {
    return Var::saveData.tutorialPassed;
}

bool ArcShooting() {
    const GameLogic* logic = Logic();
    return logic && logic->IsArcShooting();
}

// One of the sound bank's clips at a volume and pitch of its own.
void Play(SoundController::Clip SoundController::*clip, float volume, float pitch) {
    if (SoundController* sound = The::SoundController.get())
        Audio::PlayClip(sound->*clip, volume, pitch);
}

// Orientation with the given yaw; rolled, its forward stays the heading and its up points down.
glm::quat Yaw(float degrees, bool rolled) {
    const glm::quat q = eng::math::fromEuler({0.0f, degrees, rolled ? 180.0f : 0.0f});
    return rolled ? q * eng::math::fromEuler({0.0f, 180.0f, 0.0f}) : q;
}

}  // namespace

float PlayerControl::PullOf(glm::vec2 pixels, glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0)
        return 0.0f;
    const float w = static_cast<float>(screen.x);
    const float h = static_cast<float>(screen.y);
    // The pull grows with the screen's width-to-height ratio: 100 pixels on a 1080 by 1920 screen
    // give 100 * 1 * 0.5625 = 56.25 before the sensitivity. The test above keeps a zero height out
    // of the divisions.
    return glm::length(pixels) * (kReferenceHeight / h) * (w / h) * Var::AIM_STRENGTH_SENSITIVITY;
}

void PlayerControl::awake() {
    The::PlayerControl = this;
    if (!lineRenderer)
        lineRenderer = getComponent<eng::LineRenderer>();
    if (eng::LineRenderer* line = lineRenderer.get()) {
        // Points are local to this object, so the line turns and moves with it.
        line->useWorldSpace = false;
        line->setPositionCount(kLinePoints);
    }
    if (eng::LineRenderer* shadow = shadowLineRenderer.get()) {
        shadow->useWorldSpace = false;
        shadow->setPositionCount(kShadowPoints);
        shadow->setEnabled(false);
    }
    if (!linePathChecker)
        linePathChecker = gameObject().getComponentInChildren<LinePathChecker>(true);
    floorGradient = neutralFloorGradient;
    airGradient = neutralAirGradient;
}

void PlayerControl::onDestroy() {
    // A scene unloaded in slow motion must not leave the next one slowed down.
    if (lerpGameSpeed || touching)
        eng::Time::setTimeScale(Var::BASE_GAME_SPEED);
}

LandingLocationController* PlayerControl::Landing() const {
    // A marker assigned to this object wins over the registered one. Both may be null, so callers
    // check the result.
    if (landingIndicator)
        return landingIndicator.get();
    return The::landingLocationIndicator.get();
}

void PlayerControl::update() {
    // Runs before the early returns below, because the speed must also ease back after a release,
    // while the shot blocks aiming.
    EaseTimeScale();
    if (Var::SHOW_TUTORIAL)
        ShowTutorialLine();

    GameLogic* logic = Logic();
    const Phase phase = logic ? logic->GamePhase : Phase::None;
    const bool held = eng::Input::pointerHeld();
    // The flag is cleared before the next test, so the touch that brings up the stadium can also
    // start aiming in the same frame.
    if (phase == Phase::Aim && GameLogic::showStadiumNeeded && held && logic) {
        GameLogic::showStadiumNeeded = false;
        logic->ShowStadium();
    }
    if (phase != Phase::Aim || shootCoroutine || GameLogic::showStadiumNeeded) {
        // Remembers a finger already down, which has no new press to report once aiming opens.
        pressedBeffore = held;
        return;
    }
    if (DebugMenuOpen())
        return;
    const bool pressed = eng::Input::pointerDown();
    if (showTutorial) {
        if (pressed)
            pressedWhileTutorial = true;
        return;
    }
    if (pressedWhileTutorial) {
        // A press made during the tutorial sequence costs the first frame after it: update returns
        // once without looking at the pointer.
        pressedWhileTutorial = false;
        return;
    }
    // SelectBlock zeroes the counter. Until the hold time is reached the range increase is asked
    // for each frame; the frame that reaches it no longer asks.
    if (logic && logic->playing && ballCounter < Var::BALL_HOLD_TIME) {
        ballCounter += eng::Time::deltaTime();
        if (ballCounter < Var::BALL_HOLD_TIME) {
            if (LevelGenerator* generator = The::LevelGenerator.get())
                generator->StartEnemyRangeIncrease();
        }
    }
    currentTouchPos = eng::Input::pointerPosition();
    // A finger held down from before aiming was allowed aims at once, but only while it is
    // still down: the tap on the menu's start button lifts in the frame that allows aiming.
    if (pressed || (pressedBeffore && held))
        Press();
    pressedBeffore = false;
    // The lift is handled before the aim, so the shot uses the charge and angle of the last frame
    // aimed. Release clears touching, which keeps AimUpdate from running after it.
    if (eng::Input::pointerUp() && touching)
        Release();
    if (touching)
        AimUpdate();
}

void PlayerControl::EaseTimeScale() {
    if (!lerpGameSpeed)
        return;
    // Grows with the fixed step and not with deltaTime, which shrinks in the very slow motion
    // being eased.
    lerpGameSpeedAmount += Var::GAMES_TIME_LERP_SPEED * eng::Time::fixedDeltaTime();
    const float scale = eng::Time::timeScale();
    // Blends from the current scale, not from a stored start, so the approach speeds up: from 1
    // towards 0.2, an amount of 0.25 gives 0.8, and 0.5 on the next step gives 0.5. The last step
    // clamps to 1 and lands on the target before the easing is switched off.
    eng::Time::setTimeScale(scale + (selectedGameSpeed - scale) *
                                        std::clamp(lerpGameSpeedAmount, 0.0f, 1.0f));
    if (lerpGameSpeedAmount > 1.0f) {
        lerpGameSpeedAmount = 0.0f;
        lerpGameSpeed = false;
    }
}

void PlayerControl::Press() {
    StopTutorial();
    pressedBeffore = false;
    Play(&SoundController::timeSlowDown, 0.35f, 1.0f);
    startTouchPos = eng::Input::pointerPosition();
    currentTouchPos = startTouchPos;
    lerpGameSpeed = true;
    // Starting again at zero lets a press take over while the speed is still easing back from the
    // last release.
    lerpGameSpeedAmount = 0.0f;
    selectedGameSpeed = Var::SLOWDOWN;
    ClearLine();
    if (lineRenderer)
        lineRenderer->setEnabled(true);
    touching = true;
    if (BallController* ball = The::BallController.get())
        ball->StopRotateWhenRunning();
    // Both the delayed start and a turn already running are stopped, or they would work against
    // the turning done by Turn.
    StopPlayerRotateToBallDelayCoroutine();
    if (FriendlyControl* s = selectedBlock.get()) {
        s->StopRotateToBallCoroutine();
        s->currentState = BaseControl::State::Idle;
        s->SetTriggerKickStart();
    }
    GameLogic* logic = Logic();
    // The first touch also starts the match.
    if (logic && !logic->playing) {
        HideReleaseHint();
        logic->StartGame(!TutorialPassed() && logic->firstPass);
    }
}

void PlayerControl::Release() {
    // Where the marker showed the arc coming down, for the shot's trace line.
    nlohmann::json marker;
    // The marker entry stays null for a ground pass and for an arc too flat to be shown.
    if (const LandingLocationController* landing = Landing();
        landing && landing->gameObject().activeSelf() &&
        shootAngle >= Var::MIN_SHOOT_ANGLE_VISUALIZE) {
        const glm::vec3 m = landing->transform().position();
        marker = {m.x, m.z};
    }
    angleCheck = false;
    isAiming = false;
    lerpGameSpeed = true;
    lerpGameSpeedAmount = 0.0f;
    selectedGameSpeed = Var::BASE_GAME_SPEED;
    // Cleared before Shoot, which turns the hint and the hand back on when a tutorial pull gave no
    // charge.
    Var::SHOW_TUTORIAL = false;
    ShowTutorialHand(false);
    touching = false;
    ClearLine();
    if (lineRenderer)
        lineRenderer->setEnabled(false);
    if (shadowLineRenderer)
        shadowLineRenderer->setEnabled(false);
    Var::FIRST_ENTER = false;
    eng::trace::write("shot", {{"pull", lastPull_},
                               {"charge", charge},
                               {"angle", shootAngle},
                               {"arc", charge > 0.0f && shootAngle > 0.0f},
                               {"kicked", charge > 0.0f},
                               {"marker", marker}});
    Shoot();
}

void PlayerControl::AimUpdate() {
    const glm::ivec2 screen = eng::Input::screenSize();
    // A minimised window has no size to measure a pull against.
    if (screen.x <= 0 || screen.y <= 0)
        return;
    if (lineRenderer && lineRenderer->positionCount() != kLinePoints)
        lineRenderer->setPositionCount(kLinePoints);
    FriendlyControl* s = selectedBlock.get();
    // A striker may move while aiming, so the aiming object follows it each frame and the line
    // with it.
    if (s)
        transform().setPosition(s->transform().position());
    // With no offset there is no direction: atan2 would give 0 and turn the striker to a heading
    // nobody chose.
    if (currentTouchPos == startTouchPos) {
        isAiming = false;
        ClearLine();
        BlendLineColors();
        return;
    }
    offset = currentTouchPos - startTouchPos;
    const float strength = s ? s->strength : Var::MAX_CHARGE_DIST;
    // A pull beyond the striker's strength counts as that strength, so 500 against a strength of
    // 300 gives 300.
    const float p = std::min(PullOf(offset, screen), strength);
    lastPull_ = p;
    shootAngle = 0.0f;
    // Easing the pull back below 30 % of the strength cancels the aim. With a strength of 300,
    // going from 200 to 80 passes both tests; prevDist then becomes 90, so the aim stays cancelled
    // until the pull is back at 90. A first pull growing from zero is not caught, because prevDist
    // is 0 after a shot.
    if (p < prevDist && p < 0.3f * strength) {
        if (s && !s->friendlyGoalie)
            s->FreezeTriggerRun();
        ResetPathColors();
        prevDist = 0.3f * strength;
        isAiming = false;
        charge = 0.0f;
        shootAngle = 0.0f;
        ClearLine();
    } else if (p > Var::MIN_CHARGE_DIST) {
        if (s && !s->kickStartTriggerSet)
            s->SetTriggerKickStart();
        isAiming = true;
        const float now = static_cast<float>(eng::Time::timeSinceLevelLoad());
        // The tension sound needs both a large enough change since it last played and a pause in
        // between. Its pitch rises with the pull: half of the maximum charge distance gives 0.25 +
        // 0.8 = 1.05.
        if (std::abs(p - chargePlay) >= Var::CHARGE_PLAY &&
            now > timeStamp + Var::CHARGE_SOUND_DELAY) {
            chargePlay = p;
            Play(&SoundController::tension, 0.25f, p / Var::MAX_CHARGE_DIST * 0.5f + 0.8f);
            timeStamp = now;
        }
        if (!angleCheck) {
            angleCheck = true;
            startAngle = glm::degrees(std::atan2(offset.x, offset.y));
        }
        if (ArcShooting()) {
            constexpr float perPull =
                Var::MAX_SHOOT_ANGLE / (Var::MAX_CHARGE_DIST - Var::MIN_AIRSHOOT_CHARGE_DIST);
            // The angle grows linearly from zero at the air-shot threshold; a pull halfway from
            // there to the maximum gives half the maximum angle.
            shootAngle = p > Var::MIN_AIRSHOOT_CHARGE_DIST
                             ? (p - Var::MIN_AIRSHOOT_CHARGE_DIST) * perPull
                             : 0.0f;
            // Runs from 0 at the smallest angle shown to 1 at the steepest. It sets the marker's
            // opacity and the top 15 % of the charge: 0.5 gives 0.85 + 0.075 = 0.925.
            const float f = std::clamp((shootAngle - Var::MIN_SHOOT_ANGLE_VISUALIZE) /
                                           (Var::MAX_SHOOT_ANGLE - Var::MIN_SHOOT_ANGLE_VISUALIZE),
                                       0.0f, 1.0f);
            // When an arc is required, a pull too flat for one gets no charge, so Shoot refuses
            // it.
            charge = arcShotRequired && shootAngle <= Var::MIN_SHOOT_ANGLE_VISUALIZE
                         ? 0.0f
                         : 0.85f + 0.15f * f;
            if (LandingLocationController* landing = Landing())
                landing->alphaMultiplier = f;
            SetArcLine(10.0f);
        } else {
            // A ground pass has full charge whatever the pull, as long as it is above the minimum.
            charge = 1.0f;
            shootAngle = 0.0f;
            if (LandingLocationController* landing = Landing())
                landing->HideLandingLocation();
            SetStraightLine(10.0f);
        }
        if (p != 0.0f)
            prevDist = p;
    } else {
        ResetPathColors();
        isAiming = false;
        charge = 0.0f;
        shootAngle = 0.0f;
        ClearLine();
    }
    // Also runs after a cancelled or short pull, so the striker keeps turning with the finger.
    // Headings count from the offset's y axis: (0, 100) is 0 degrees and (100, 0) is 90.
    Turn(glm::degrees(std::atan2(offset.x, offset.y)));
    UpdateLineLooks();
    BlendLineColors();
}

void PlayerControl::Turn(float heading) {
    // Covers a share of the remaining turn each frame; the clamp keeps a long frame from
    // overshooting.
    const float k = std::clamp(Var::ROTATION_ANIMATION_SPEED * eng::Time::deltaTime(), 0.0f, 1.0f);
    eng::Transform& own = transform();
    own.setRotation(eng::math::nlerp(own.rotation(), Yaw(heading, true), k));
    if (FriendlyControl* s = selectedBlock.get()) {
        eng::Transform& t = s->transform();
        // The striker faces away from the pull: an offset of (0, -100) is a heading of 180, which
        // becomes a yaw of 360, the same as 0.
        t.setRotation(eng::math::nlerp(t.rotation(), Yaw(heading + 180.0f, false), k));
    }
}

void PlayerControl::ResetPathColors() {
    if (LinePathChecker* checker = linePathChecker.get())
        checker->ResetColors();
    if (LandingLocationController* landing = Landing())
        landing->ResetColors();
}

void PlayerControl::Shoot() {
    FriendlyControl* s = selectedBlock.get();
    // No kick: a striker that may move runs on with the ball, and one that may not goes back to
    // its kick-off pose.
    if (charge <= 0.0f) {
        if (!TutorialPassed() || (Var::saveData.match == Var::ARC_TUTORIAL && arcShotRequired)) {
            Var::SHOW_TUTORIAL = true;
            ShowTutorialHand(true);
        }
        PlayWarningArcTutorial();
        if (!s)
            return;
        if (s->ableToMove) {
            s->moveWithBallSpeed = s->speed;
            s->currentState = BaseControl::State::MoveWithBall;
            s->SetTriggerRun();
            if (BallController* ball = The::BallController.get())
                ball->RotateWhenRunning();
        } else {
            s->ResetTriggerRun();
            s->SetTriggerKickStart();
        }
        return;
    }
    arcShotRequired = false;
    if (CameraControl* camera = The::CameraControl.get())
        camera->HideBackground();
    prevDist = 0.0f;
    ResetPathColors();
    ClearInstantlyLine();
    // Set before the sequence reads it, so a kicker that is not a goalkeeper runs on after the
    // shot.
    if (s)
        s->ableToMove = true;
    HideReleaseHint();
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->kick);
    if (BallController* ball = The::BallController.get())
        ball->transform().setLocalRotation(glm::identity<glm::quat>());
    // While this handle is set, update accepts no new aim.
    shootCoroutine = startCoroutine(ShootSequence());
}

void PlayerControl::FaceShotHeading(BallController& ball) const {
    // An arc leaves along the ball's own axes. They were the striker's at the release, but a
    // striker keeps turning back towards its run while the kick winds up, so the ball is
    // turned to the heading the aim line showed (the aiming object's forward, as a ground
    // pass uses) before the kick.
    const glm::vec3 f = transform().forward();
    // Only the horizontal part counts, so the shot angle alone decides how steeply the ball rises.
    const glm::vec3 flat(f.x, 0.0f, f.z);
    // A forward pointing almost straight up or down has no heading and could not be normalised;
    // the ball then keeps its rotation.
    if (glm::length(flat) < 1e-4f)
        return;
    ball.transform().setRotation(eng::math::lookRotation(glm::normalize(flat), {0, 1, 0}));
}

eng::Routine PlayerControl::ShootSequence() {
    // A reference of its own is needed because selectedBlock may be cleared before the sequence is
    // done with the kicker.
    eng::Ref<FriendlyControl> kicker = selectedBlock;
    if (FriendlyControl* k = kicker.get()) {
        k->SetTriggerKick();
        if (const ResourceManager* r = The::resourceManager.get())
            k->HighlightPlayer(r->baseCircleColor, r->baseEmissionColor);
    }
    HideArcTutorial();
    if (LevelGenerator* generator = The::LevelGenerator.get()) {
        // The goalkeeper decides before the first wait, while the ball has not yet left.
        if (GoalieControl* goalie = generator->enemyGoalie.get())
            goalie->CheckForDive(12.0f);
    }
    co_await eng::WaitForSeconds{0.1f};

    // Asked again after each wait, since the play may end in the meantime; then no force is
    // applied or the kicker is left as it is.
    auto inPlay = [] {
        const GameLogic* logic = Logic();
        return logic && (logic->GamePhase == Phase::Aim || logic->GamePhase == Phase::Roll);
    };
    if (inPlay()) {
        const float k = Var::SHOOT_FORCE * charge + Var::SHOOT_FORCE_MIN;
        const float theta = glm::radians(shootAngle);
        // An arc is given in the ball's own axes, hence the turn by FaceShotHeading before the
        // force; a ground pass goes along the aiming object's forward. At 30 degrees an arc has
        // 0.5 k upwards and about 0.87 k forwards.
        const glm::vec3 impulse = ArcShooting()
                                      ? glm::vec3(0.0f, k * std::sin(theta), k * std::cos(theta))
                                      : k * transform().forward();
        // Outside the tutorials nobody holds the ball from here until SelectBlock names a
        // receiver.
        if (TutorialPassed() && Var::saveData.match != Var::ARC_TUTORIAL)
            selectedBlock = nullptr;
        if (BallController* ball = The::BallController.get()) {
            if (ArcShooting())
                FaceShotHeading(*ball);
            ball->AddForce(impulse, eng::ForceMode::Impulse, charge);
            // Detached so that the running striker no longer carries the ball along.
            ball->transform().setParent(nullptr, true);
        }
        if (LevelGenerator* generator = The::LevelGenerator.get())
            generator->StopEnemyRangeIncrease();
        // Without this, a tap with no pull would shoot again with the old charge.
        charge = 0.0f;
    }
    co_await eng::WaitForSeconds{0.1f};

    offset = glm::vec2(0.0f);
    if (inPlay()) {
        if (FriendlyControl* k = kicker.get()) {
            if (k->friendlyGoalie || !k->ableToMove) {
                k->SetTriggerIdle();
            } else {
                k->currentState = BaseControl::State::Move;
                k->SetTriggerRun();
            }
        }
    }
    shootCoroutine = {};
}

void PlayerControl::SetData(FriendlyControl* startPlayer) {
    selectedBlock = startPlayer;
    startBlock = startPlayer;
    if (startPlayer) {
        transform().setPosition(startPlayer->transform().position());
        startPlayer->SetTriggerKickStart();
    }
    // One ball per play: a ball left from an earlier set-up goes.
    if (BallController* old = The::BallController.get())
        eng::destroy(&old->gameObject());
    const LevelGenerator* generator = The::LevelGenerator.get();
    // The level's own ball is used if it has one, otherwise the prefab named Ball.
    const eng::Prefab ballTemplate =
        generator && generator->ball ? generator->ball : eng::Prefab{"Ball"};
    if (eng::GameObject* ball = eng::instantiate(ballTemplate)) {
        if (BallController* controller = ball->getComponent<BallController>())
            controller->ResetBall();
    }
    if (CameraControl* camera = The::CameraControl.get())
        camera->SetCamera();
}

void PlayerControl::SelectBlock(FriendlyControl* controller, glm::vec3 position) {
    if (!controller)
        return;
    GameLogic* logic = Logic();
    // The first reception replaces the opening passer: it is switched off unless it is the
    // receiver itself, and the receiver becomes the one ResetPlayer returns to.
    if (logic && logic->firstPass) {
        if (FriendlyControl* first = startBlock.get(); first && first != controller)
            first->gameObject().setActive(false);
        if (LevelGenerator* generator = The::LevelGenerator.get()) {
            if (generator->backCollider)
                generator->backCollider->setActive(true);
        }
        startBlock = controller;
        logic->firstPass = false;
        if (!TutorialPassed() || Var::saveData.match == Var::ARC_TUTORIAL) {
            stopCoroutine(showTutorial);
            showTutorial = startCoroutine(TutorialSequence());
        }
    }
    controller->ableToMove = true;
    if (!TutorialPassed()) {
        if (LevelGenerator* generator = The::LevelGenerator.get()) {
            const auto& list = generator->teammates;
            const auto it = std::find_if(list.begin(), list.end(),
                                         [&](const auto& t) { return t.get() == controller; });
            // The index is left unchanged when the receiver is not among the level's teammates.
            if (it != list.end())
                GameLogic::lastPlayerIndex = static_cast<int>(it - list.begin());
        }
    }
    ballCounter = 0.0f;
    controller->currentState = BaseControl::State::Idle;
    selectedBlock = controller;
    if (const ResourceManager* r = The::resourceManager.get())
        controller->HighlightPlayer(r->baseCircleColor, r->baseEmissionColor);
    StopPlayerRotateToBallDelayCoroutine();
    rotateToBallDelayCoroutine = startCoroutine(RotateToBallDelay());
    transform().setPosition(position);
    // Aiming opens last, when the striker, its state and the aiming position are already in place.
    if (logic)
        logic->SetPhase(Phase::Aim);
}

eng::Routine PlayerControl::RotateToBallDelay() {
    co_await eng::NextFrame{};
    // The striker is looked up after the wait, as the selection may have changed or been cleared
    // by then.
    if (FriendlyControl* s = selectedBlock.get())
        s->RotateToBallPos();
    rotateToBallDelayCoroutine = {};
}

// Runs the full selection again, so the hold time, state and phase are reset as well; without a
// start player it does nothing.
void PlayerControl::ResetPlayer() {
    if (FriendlyControl* first = startBlock.get())
        SelectBlock(first, first->transform().position());
}

void PlayerControl::StopPlayerRotateToBallDelayCoroutine() {
    stopCoroutine(rotateToBallDelayCoroutine);
    rotateToBallDelayCoroutine = {};
}

void PlayerControl::StopTutorial() {
    stopCoroutine(showTutorial);
    // update takes a set handle to mean the sequence is running and ignores aiming, so stopping
    // must clear it too.
    showTutorial = {};
}

}  // namespace striker
