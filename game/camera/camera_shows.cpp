// The scripted camera shows: the stadium and big-game fly-ins, the orbit after a match, the
// move to the lucky-ladder board and its close-ups, and the dimming of the scene. They run in
// real time, so a slowed game never stretches them; only the orbit turns with game time.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "game/camera/camera_control.h"
#include "game/camera/camera_subjects.h"
#include "game/camera/framing_rules.h"
#include "game/core/big_game_won.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/ui/game_ui.h"

namespace striker {
namespace {

constexpr float kStadiumShowSeconds = 0.7f;
constexpr float kBigGameShowSeconds = 1.5f;
constexpr float kOrbitRampSeconds = 1.0f;
constexpr float kOrbitRampBeforePrizeSeconds = 3.0f;
constexpr float kLadderMoveSeconds = 1.0f;
constexpr float kCloserDelay = 0.2f;
constexpr float kCloserSeconds = 0.5f;
constexpr float kDimmedAlpha = 0.5f;
const char* const kLuckyTowerScreen = "LuckyTowerScreen";

// Euler angles are blended as plain numbers; the start angles are first brought within half a
// turn of the end ones so that, say, a heading of 350 reaches 0 by ten degrees, not by 350.
glm::vec3 nearestAngles(glm::vec3 from, glm::vec3 to) {
    // For a start of 350 and an end of 0, deltaAngle gives 10, so the start becomes 0 - 10 = -10
    // and the blend runs from -10 to 0. The result may lie outside 0..360, which is harmless for
    // an angle.
    for (int i = 0; i < 3; ++i)
        from[i] = to[i] - eng::math::deltaAngle(from[i], to[i]);
    return from;
}

float secondsSince(double start) {
    // Subtracts in double and narrows afterwards, so a long-running clock does not cost the short
    // difference its precision.
    return static_cast<float>(eng::Time::unscaledTime() - start);
}

}  // namespace

bool CameraControl::IsShowRunning() const {
    return IsRunning(stadiumShowCoroutine_) || IsRunning(bigGameShowCoroutine_);
}

// Calling this again during the show starts it afresh from wherever the camera is at that moment,
// with the full duration.
void CameraControl::StadiumShow() {
    stopCoroutine(stadiumShowCoroutine_);
    stadiumShowCoroutine_ = startCoroutine(StadiumShowSequence());
}

eng::Routine CameraControl::StadiumShowSequence() {
    eng::Transform& t = transform();
    const glm::vec3 p0 = t.position();
    // The end point is read once, so a ball that moves during the show does not shift the landing
    // position.
    const glm::vec3 p1 = cameraSubjects::BallPosition() + offset;
    const glm::vec3 a1 = endStadiumShowRotation;
    const glm::vec3 a0 = nearestAngles(t.eulerAngles(), a1);
    const double start = eng::Time::unscaledTime();
    // s starts at 0, so the first pass places the camera at the curves' start values; 0.35 seconds
    // in, u is 0.5. The loop ends without drawing u = 1, hence the exact placement after it.
    for (float s = 0.0f; s < kStadiumShowSeconds; s = secondsSince(start)) {
        const float u = s / kStadiumShowSeconds;
        t.setPosition(eng::math::lerp(p0, p1, stadiumShowCurve.evaluate(u)));
        t.setEulerAngles(eng::math::lerp(a0, a1, stadiumShowRotationCurve.evaluate(u)));
        co_await eng::NextFrame{};
    }
    // Exactly the play's start view, so following takes over without a jump.
    t.setPosition(p1);
    t.setEulerAngles(a1);
    // Cleared before the callback, so IsShowRunning no longer counts this show when the match flow
    // takes over.
    stadiumShowCoroutine_ = {};
    if (GameLogic* logic = The::GameLogic.get())
        logic->StartGameAfetrStadiumShow();
}

void CameraControl::BigGameShow() {
    stopCoroutine(bigGameShowCoroutine_);
    bigGameShowCoroutine_ = startCoroutine(BigGameShowSequence());
}

// Same pattern as the stadium show, but it lands on the level's camera start point and not above
// the ball. Rotation is blended between quaternions, so the start angles need no nearestAngles
// step.
eng::Routine CameraControl::BigGameShowSequence() {
    eng::Transform& t = transform();
    const glm::vec3 p0 = t.position();
    const glm::quat r0 = t.rotation();
    const cameraSubjects::Pose end = cameraSubjects::CameraStartPoint();
    const glm::quat r1 = eng::math::fromEuler(end.euler);
    const double start = eng::Time::unscaledTime();
    for (float s = 0.0f; s < kBigGameShowSeconds; s = secondsSince(start)) {
        const float u = s / kBigGameShowSeconds;
        t.setPosition(eng::math::lerp(p0, end.position, stadiumShowCurve.evaluate(u)));
        t.setRotation(eng::math::nlerp(r0, r1, stadiumShowRotationCurve.evaluate(u)));
        co_await eng::NextFrame{};
    }
    t.setPosition(end.position);
    t.setRotation(r1);
    bigGameShowCoroutine_ = {};
    if (GameLogic* logic = The::GameLogic.get())
        logic->StartGameAfetrBigGameShow();
}

void CameraControl::RotateAround(glm::vec3 lookTarget, float delay) {
    stopCoroutine(rotateAroundCoroutine);
    rotateAroundCoroutine = startCoroutine(RotateAroundSequence(lookTarget, delay));
}

eng::Routine CameraControl::RotateAroundSequence(glm::vec3 lookTarget, float delay) {
    // The match facts below are read after this wait, so they describe the match as the orbit
    // begins and not as it was requested.
    co_await eng::WaitForSeconds{delay};
    GameLogic* logic = The::GameLogic.get();
    const bool prize = logic && logic->prizeKick;
    const bool bigGame = logic && logic->bigGame;
    const float topSpeed =
        prize ? Var::CAMERA_WINNER_ROTATION_SPEED_BEFORE_PRIZE : Var::CAMERA_WINNER_ROTATION_SPEED;
    // Before a prize kick in an ordinary game the orbit speeds up longer, to a faster turn.
    const bool longRamp = prize && !bigGame;
    const float ramp = longRamp ? kOrbitRampBeforePrizeSeconds : kOrbitRampSeconds;
    // A reference to a member curve, held across the waits in the loop; it stays valid as long as
    // this component lives.
    const eng::math::AnimationCurve& rampCurve =
        longRamp ? rotationBeforePrizeCurve : rotationCurve;
    const double start = eng::Time::unscaledTime();
    float speed = 0.0f;
    orbitTurned_ = 0.0f;
    eng::Transform& t = transform();
    // The arm from the centre to the camera, height included. Turning it about the vertical keeps
    // both its height and its length.
    glm::vec3 circle = t.position() - lookTarget;
    const glm::vec2 stands = cameraSubjects::StandsHalfSize();
    bool keptInside = false;
    while (true) {
        const float s = secondsSince(start);
        // The ramp follows real time: in the three-second ramp, 1.5 seconds samples the curve at
        // 0.5. Once it is over, speed keeps the last value computed here.
        if (s < ramp)
            speed = eng::math::lerp(0.0f, topSpeed, rampCurve.evaluate(s / ramp));
        // Speed is in degrees per second of game time, so a paused game adds no turn although the
        // ramp's clock runs on.
        const float degrees = speed * eng::Time::deltaTime();
        const glm::quat turn = eng::math::angleAxis(degrees, {0.0f, 1.0f, 0.0f});
        // The circle is turned as it was framed; where it passes behind a stand the camera
        // keeps inside the stands and still looks at the centre of the turn.
        circle = turn * circle;
        const glm::vec3 at = framing::KeepInsideStands(lookTarget + circle, stands);
        // Stays true once set. Adding each frame's turn to the old rotation only works while the
        // camera is on the unaltered circle; after the first correction the rotation no longer
        // matches it, so the camera is aimed at the centre from then on.
        keptInside = keptInside || at != lookTarget + circle;
        t.setPositionAndRotation(
            at, keptInside ? eng::math::lookRotation(lookTarget - at) : turn * t.rotation());
        // Sums absolute degrees, so the progress also grows when the speed is negative.
        orbitTurned_ += std::abs(degrees);
        const bool ladderDue = cameraSubjects::AnyShirtLocked() && bigGame &&
                               GameLogic::Score() > GameLogic::enemyScore;
        // The loop runs on after the continue button is shown. It ends by itself only for the
        // ladder; otherwise something has to stop the routine through its handle.
        switch (framing::OrbitAt(orbitTurned_, ladderDue)) {
            case framing::OrbitCall::LuckyLadder:
                // Cleared before the match flow is called, so that a MoveToLuckyLadder reached
                // from there finds no orbit to stop and does not stop the routine that is calling
                // it.
                rotateAroundCoroutine = {};
                if ((logic = The::GameLogic.get())) {
                    const int count = static_cast<int>(logic->bigGameLevels.size());
                    logic->LuckyLadder(BigGameJustWon(Var::saveData, count).index);
                }
                co_return;
            case framing::OrbitCall::ContinueButton:
                continueShown_ = true;
                cameraSubjects::ShowContinueButton();
                break;
            case framing::OrbitCall::Nothing:
                break;
        }
        co_await eng::NextFrame{};
    }
}

// The fields supply x and y, and the caller chooses the distance along z. With the default offset,
// a board at the origin is viewed from (0, 18, 18.6), and the default heading of 180 looks back
// towards it.
glm::vec3 CameraControl::LadderViewPosition(glm::vec3 board, float zOffset) const {
    return board + glm::vec3(luckyLadderOffset.x, luckyLadderOffset.y, zOffset);
}

void CameraControl::MoveToLuckyLadder(bool instantWithFade) {
    stopCoroutine(luckyLadderCoroutine);
    if (instantWithFade) {
        luckyLadderCoroutine = startCoroutine(LadderFadedJump());
    } else {
        // The orbit writes position and rotation every frame and would fight the glide, so it has
        // to stop first.
        stopCoroutine(rotateAroundCoroutine);
        luckyLadderCoroutine = startCoroutine(LadderMove());
    }
}

// The jump and the screen switch both happen after the fade to black has had its time, so the cut
// is not seen. The UI pointer is fetched again after each wait because the object may be gone by
// then, and the sequence works without a UI.
eng::Routine CameraControl::LadderFadedJump() {
    GameUI* ui = The::GameUI.get();
    if (ui)
        ui->FadeToBlack();
    co_await eng::WaitForSeconds{Var::BG_FADE_TIME};
    glm::vec3 board;
    if (!cameraSubjects::LadderBoardPosition(board)) {
        eng::log::error("No lucky ladder board to move the camera to");
        luckyLadderCoroutine = {};
        co_return;
    }
    transform().setPosition(LadderViewPosition(board, luckyLadderOffset.z));
    transform().setEulerAngles(luckyLadderRotation);
    if ((ui = The::GameUI.get()))
        ui->SwitchScreens(kLuckyTowerScreen, true);
    // Lets one frame pass with the new view and screen in place before the picture is uncovered.
    co_await eng::NextFrame{};
    if ((ui = The::GameUI.get()))
        ui->FadeFromBlack();
    co_await eng::WaitForSeconds{Var::BG_FADE_TIME};
    luckyLadderCoroutine = {};
    cameraSubjects::ShowFirstRow();
}

// The visible counterpart of the faded jump: a one-second glide in real time. The screen is
// switched only on arrival, and the first row is shown after that.
eng::Routine CameraControl::LadderMove() {
    glm::vec3 board;
    if (!cameraSubjects::LadderBoardPosition(board)) {
        eng::log::error("No lucky ladder board to move the camera to");
        luckyLadderCoroutine = {};
        co_return;
    }
    eng::Transform& t = transform();
    const glm::vec3 p0 = t.position();
    const glm::vec3 p1 = LadderViewPosition(board, luckyLadderOffset.z);
    const glm::vec3 a1 = luckyLadderRotation;
    const glm::vec3 a0 = nearestAngles(t.eulerAngles(), a1);
    const double start = eng::Time::unscaledTime();
    for (float s = 0.0f; s < kLadderMoveSeconds; s = secondsSince(start)) {
        const float u = s / kLadderMoveSeconds;
        t.setPosition(eng::math::lerp(p0, p1, moveCurve.evaluate(u)));
        t.setEulerAngles(eng::math::lerp(a0, a1, rotationCurve.evaluate(u)));
        co_await eng::NextFrame{};
    }
    t.setPosition(p1);
    t.setEulerAngles(a1);
    if (GameUI* ui = The::GameUI.get())
        ui->SwitchScreens(kLuckyTowerScreen, true);
    luckyLadderCoroutine = {};
    cameraSubjects::ShowFirstRow();
}

void CameraControl::MoveCameraCloser(float offsetValue) {
    stopCoroutine(closerCoroutine_);
    closerCoroutine_ = startCoroutine(CloserSequence(offsetValue));
}

// Changes position only and leaves the rotation as it is. The start position is read after the
// delay, so the close-up begins where the camera is by then; 0.25 seconds into the move the curve
// is sampled at 0.5.
eng::Routine CameraControl::CloserSequence(float offsetValue) {
    co_await eng::WaitForSeconds{kCloserDelay};
    glm::vec3 board;
    if (!cameraSubjects::LadderBoardPosition(board)) {
        eng::log::error("No lucky ladder board to move the camera to");
        co_return;
    }
    eng::Transform& t = transform();
    const glm::vec3 p0 = t.position();
    const glm::vec3 p1 = LadderViewPosition(board, offsetValue);
    const double start = eng::Time::unscaledTime();
    for (float s = 0.0f; s < kCloserSeconds; s = secondsSince(start)) {
        t.setPosition(eng::math::lerp(p0, p1, moveCurve.evaluate(s / kCloserSeconds)));
        co_await eng::NextFrame{};
    }
    t.setPosition(p1);
}

void CameraControl::ShowBackground() {
    eng::SpriteRenderer* bg = background.get();
    if (!bg)
        return;
    stopCoroutine(backgroundFadeCoroutine);
    bg->gameObject().setActive(true);
    // Dimming starts from fully transparent even when it interrupts a HideBackground that was only
    // part of the way. Hiding, in contrast, starts from the current alpha, so it can cut a dimming
    // short without a jump.
    bg->color.a = 0.0f;
    backgroundFadeCoroutine = startCoroutine(BackgroundFade(kDimmedAlpha, true));
}

void CameraControl::HideBackground() {
    if (!background)
        return;
    stopCoroutine(backgroundFadeCoroutine);
    backgroundFadeCoroutine = startCoroutine(BackgroundFade(0.0f, false));
}

eng::Routine CameraControl::BackgroundFade(float targetAlpha, bool activeAtEnd) {
    float t = 0.0f;
    while (true) {
        eng::SpriteRenderer* bg = background.get();
        if (!bg)
            co_return;
        // Blends from the current alpha and not from a stored start, so each frame closes a
        // growing share of the gap that is left: at a factor of 0.5, an alpha of 0.2 heading for
        // 0.5 becomes 0.35. The fade thus runs ahead of the plain curve, and more so at higher
        // frame rates.
        bg->color.a = eng::math::lerp(bg->color.a, targetAlpha, eng::math::smooth01(t));
        t += eng::Time::unscaledDeltaTime();
        co_await eng::NextFrame{};
        if (t >= 1.0f)
            break;
    }
    if (eng::SpriteRenderer* bg = background.get()) {
        bg->color.a = targetAlpha;
        // After hiding, the sprite is switched off, so a fully transparent full-screen sprite is
        // not left active.
        bg->gameObject().setActive(activeAtEnd);
    }
    backgroundFadeCoroutine = {};
}

}  // namespace striker
