/*
 * Turns a snapshot of the match into camera placement for the aiming view and the end of a play.
 * MatchFacts::Current copies the live state, and the end-of-play rules read that copy, so they
 * agree with each other as long as the caller passes the same one. The offset is built in stages:
 * BaseZoomOffset picks it, MirrorZoomOffset may flip its side, and FrameEnd settles target, view
 * direction, duration and orbit. The aiming and field-of-view functions take the goal-distance
 * multiplier m from the caller and keep no state.
 */
#include "game/camera/framing_rules.h"
#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/math/mathf.h"
#include "engine/math/vec.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace striker::framing {

// Without a GameLogic instance the phase stays None and bigGame false, while the scores, clock and
// tutorial flag are still filled in.
MatchFacts MatchFacts::Current() {
    MatchFacts m;
    m.score = GameLogic::Score();
    m.enemyScore = GameLogic::enemyScore;
    m.gameTime = GameLogic::GameTime;
    m.tutorialPassed = Var::saveData.tutorialPassed;
    if (GameLogic* logic = The::GameLogic.get()) {
        m.phase = logic->GamePhase;
        m.bigGame = logic->bigGame;
    }
    return m;
}

bool IsGoalCamera(const MatchFacts& m) {
    return (m.phase == Phase::Goal && m.gameTime > 0.0f) ||
           (m.phase == Phase::Time && m.score > m.enemyScore);
}

bool IsBigGameWin(const MatchFacts& m) {
    return m.score > m.enemyScore && m.tutorialPassed && m.bigGame;
}

bool FramesScorer(const MatchFacts& m) {
    return m.phase == Phase::Goal || (m.phase == Phase::Time && m.score > m.enemyScore);
}

bool CelebratesScorer(const MatchFacts& m) {
    return IsGoalCamera(m) && !IsBigGameWin(m);
}

glm::vec3 BaseZoomOffset(const MatchFacts& m) {
    glm::vec3 o{Var::CAMERA_ZOOMED_X_OFFSET, Var::CAMERA_ZOOMED_Y_OFFSET,
                Var::CAMERA_ZOOMED_Z_OFFSET};
    // Close to FramesScorer, except that a big game won on the clock is left out and returns the
    // plain zoomed offset.
    const bool goalOrOrdinaryWin =
        m.phase == Phase::Goal || (m.phase == Phase::Time && m.score > m.enemyScore && !m.bigGame);
    if (!goalOrOrdinaryWin)
        return o;
    o.x = Var::CAMERA_GOAL_X_OFFSET;
    if (IsGoalCamera(m)) {
        // A big game won by a goal with time left takes just the goal x and keeps the zoomed y and
        // z.
        if (!IsBigGameWin(m)) {
            o.y = Var::CAMERA_GOAL_Y_OFFSET;
            o.z = -Var::CAMERA_GOAL_Z_OFFSET;
        }
    } else {
        // A goal after the clock ran out: seen from in front of the scorer.
        o.z = Var::CAMERA_ZOOMED_GOAL_Z_OFFSET;
        o.x = -Var::CAMERA_ZOOMED_X_OFFSET;
    }
    return o;
}

glm::vec3 MirrorZoomOffset(const MatchFacts& m, glm::vec3 zoomOffset, float cameraX) {
    if (cameraX > 0.0f && !IsGoalCamera(m))
        zoomOffset.x = -zoomOffset.x;
    return zoomOffset;
}

EndFraming FrameEnd(const MatchFacts& m, glm::vec3 targetPosition, glm::vec3 zoomOffset) {
    EndFraming f;
    f.targetPosition = targetPosition;
    f.zoomOffset = zoomOffset;
    const bool overAndNotWon = (m.phase == Phase::Time || m.phase == Phase::Goal) &&
                               m.score <= m.enemyScore && m.gameTime <= 0.0f;
    if (IsBigGameWin(m)) {
        f.zoomOffset *= 1.5f;
        f.orbit = true;
    } else if (overAndNotWon) {
        // The lost match: the whole field from higher up.
        f.targetPosition = glm::vec3(0.0f);
        // Built from the incoming offset with a fixed height: (3, 4, 5) becomes (6, 7, 10).
        f.zoomOffset = {2.0f * zoomOffset.x, 7.0f, 2.0f * zoomOffset.z};
        f.orbit = true;
    }
    const bool goalCamera = IsGoalCamera(m);
    // The offset runs from target to camera, so its negative is the direction back to the target.
    // It has to use f.zoomOffset, which the branches above may have changed.
    if (!goalCamera || (m.score > m.enemyScore && m.bigGame)) {
        f.viewDirection = eng::math::normalized(-f.zoomOffset);
    } else {
        // An ordinary celebration looks at the scorer's chest rather than its feet.
        f.viewDirection = eng::math::normalized(-f.zoomOffset + glm::vec3(0.0f, 2.0f, 0.0f));
    }
    if (goalCamera)
        f.duration = Var::CAMERA_GOAL_MOVE_TIME;
    else if (m.score > m.enemyScore)
        f.duration = Var::CAMERA_INTERACTION_MOVE_TIME;
    else
        f.duration = Var::CAMERA_DEFEAT_MOVE_TIME;
    return f;
}

bool ResetsAfterFraming(Phase phase) {
    return phase == Phase::Save || phase == Phase::Intersepted || phase == Phase::OutOfBounds ||
           phase == Phase::Obstacle;
}

OrbitCall OrbitAt(float turned, bool luckyLadderDue) {
    constexpr float kContinueButtonDegrees = 15.0f;
    constexpr float kLuckyLadderDegrees = 50.0f;
    // While the ladder is due, the continue button is not reported, not even between 15 and 50
    // degrees.
    if (luckyLadderDue)
        return turned >= kLuckyLadderDegrees ? OrbitCall::LuckyLadder : OrbitCall::Nothing;
    return turned >= kContinueButtonDegrees ? OrbitCall::ContinueButton : OrbitCall::Nothing;
}

glm::vec3 KeepInsideStands(glm::vec3 position, glm::vec2 standsHalfSize) {
    // Zero means no stands on that axis. The test also keeps the lower bound below the upper one,
    // as std::clamp requires. The y of the half size limits world z.
    if (standsHalfSize.x > 0.0f)
        position.x = std::clamp(position.x, -standsHalfSize.x, standsHalfSize.x);
    if (standsHalfSize.y > 0.0f)
        position.z = std::clamp(position.z, -standsHalfSize.y, standsHalfSize.y);
    return position;
}

float AimSideShift(float forwardX, float m) {
    const float cap = Var::CAMERA_OFFSET_DISTANCE_ON_AIM;
    const float widened = cap * (Var::GOAL_OFFSET_MULTIPLIER * m + 1.0f);
    // With a cap of 3, forwardX 0.2 gives 2.4 and is returned as it is; 0.5 gives 6, passes the
    // cap and returns the widened value instead.
    const float s = 12.0f * forwardX;
    if (forwardX > 0.0f && s > cap)
        return widened;
    if (forwardX < 0.0f && s < -cap)
        return -widened;
    return s;
}

glm::vec3 AimLookPoint(glm::vec3 strikerPosition, glm::vec3 strikerForward, float m) {
    const float ahead = Var::CAMERA_OFFSET_DISTANCE_ON_AIM;
    return strikerPosition + glm::vec3(AimSideShift(strikerForward.x, m), ahead * strikerForward.y,
                                       ahead * strikerForward.z);
}

float FieldOfViewTarget(glm::vec2 drag, float m) {
    const float length = glm::length(drag);
    const float d = length == 0.0f ? Var::FOW_CHANGE_BASE
                                   : Var::FOW_CHANGE_MULTIPLIER * m + Var::FOW_CHANGE_BASE;
    // A drag of 200 pixels adds 2 * d degrees to the minimum. There is no ceiling here;
    // FieldOfViewStep applies it.
    return kMinFieldOfView + d * length / 100.0f;
}

float FieldOfViewStep(float current, glm::vec2 drag, float m, float unscaledDeltaTime,
                      float fowSpeed) {
    const float eased =
        eng::math::lerp(current, FieldOfViewTarget(drag, m), unscaledDeltaTime * fowSpeed);
    return eng::math::clamp(eased, kMinFieldOfView, kMaxFieldOfView);
}

}  // namespace striker::framing
