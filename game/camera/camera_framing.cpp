// End-of-play framing: the offsets, the staging of the scorer, and the camera's turn and move
// onto the point of interest.
#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/actors/base_control.h"
#include "game/camera/camera_control.h"
#include "game/camera/camera_subjects.h"
#include "game/camera/framing_rules.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace striker {
namespace {

constexpr float kCelebrationAreaRadius = 9.0f;
constexpr float kEnemyPushBack = 15.0f;
constexpr int kGoalkeeperLayer = 13;
constexpr float kStrikerTurnSeconds = 1.0f;

bool stageSkipped() {
    GameLogic* logic = The::GameLogic.get();
    return logic && logic->skipped;
}

}  // namespace

// Has side effects beyond zoomOffset: when the match frames the scorer, StageScorer may move and
// turn the striker, overwrite targetPosition and shift o.x, which it takes by reference. Mirroring
// therefore comes last, on the shifted offset and the camera's current x.
void CameraControl::UpdateZoomOffset(bool) {
    const framing::MatchFacts match = framing::MatchFacts::Current();
    glm::vec3 o = framing::BaseZoomOffset(match);
    if (framing::FramesScorer(match)) {
        if (BaseControl* striker = cameraSubjects::Striker())
            StageScorer(*striker, o.x, o.z);
    }
    zoomOffset = framing::MirrorZoomOffset(match, o, transform().position().x);
}

void CameraControl::StageScorer(BaseControl& striker, float& x, float z) {
    const framing::MatchFacts match = framing::MatchFacts::Current();
    eng::Transform& s = striker.transform();
    // Decided before the striker may be moved out of the picture.
    const bool turnAtOnce = !cameraSubjects::IsSeen(striker) || stageSkipped();
    if (framing::CelebratesScorer(match)) {
        float sideways = 0.0f;
        if (!turnAtOnce) {
            sideways = s.position().x;
        } else {
            // A scorer the player cannot see is brought next to the goal, on its own side.
            const float side = s.position().x > 0.0f ? 1.0f : -1.0f;
            // Only the sign of the striker's x survives: the new place is measured from the goalie
            // spawn, and an x of exactly 0 counts as the negative side.
            glm::vec3 place = cameraSubjects::GoalieSpawn() +
                              Var::STRIKER_Z_OFFSET_ON_GOAL * glm::vec3(0, 0, -1) +
                              side * Var::STRIKER_X_OFFSET_ON_GOAL * glm::vec3(1, 0, 0);
            place.y = 0.0f;
            s.setPosition(place);
            sideways = side * Var::STRIKER_X_OFFSET_ON_GOAL;
        }
        cameraSubjects::ShowCelebration(s.position());
        targetPosition = s.position();
        // x refers to the caller's o.x, so this shift reaches zoomOffset as well as the look point
        // below.
        x += sideways;
    }
    const glm::vec3 lookPoint = s.position() + glm::vec3(x, 0.0f, z);
    ClearCelebrationArea({s.position().x, 0.0f, s.position().z});
    // The difference is just (x, 0, z), with no height in it, so the striker turns on a level
    // heading and does not tilt.
    const glm::quat facing = eng::math::lookRotation(lookPoint - s.position());
    if (turnAtOnce) {
        s.setRotation(facing);
    } else {
        // Stops an earlier turn first; otherwise two routines would write the striker's rotation
        // in the same frames.
        stopCoroutine(strikerTurnCoroutine_);
        strikerTurnCoroutine_ = startCoroutine(TurnStriker(&striker, facing));
    }
}

void CameraControl::ClearCelebrationArea(glm::vec3 centre) {
    // An object with several colliders is handled once.
    std::set<eng::GameObject*> handled;
    for (eng::Collider* collider : eng::Physics::overlapSphere(centre, kCelebrationAreaRadius)) {
        eng::GameObject& object = collider->gameObject();
        if (!handled.insert(&object).second)
            continue;
        // The name test comes first, so an object with "Enemy" in its name is pushed back and
        // stays active even on the goalkeeper layer or with an exempt tag.
        if (object.name.find("Enemy") != std::string::npos) {
            object.transform().translate({0.0f, 0.0f, -kEnemyPushBack}, true);
        } else if (object.layer() != kGoalkeeperLayer && !object.compareTag("Field") &&
                   !object.compareTag("Piece")) {
            object.setActive(false);
        }
    }
}

// Takes a Ref and reads it again after each wait, because the striker may be destroyed between
// frames; a raw pointer kept across co_await could dangle. Elapsed time adds up deltaTime, so this
// turn slows down with the game, unlike the camera's own Rotate and Move.
eng::Routine CameraControl::TurnStriker(eng::Ref<BaseControl> striker, glm::quat to) {
    BaseControl* s = striker.get();
    if (!s)
        co_return;
    const glm::quat from = s->transform().rotation();
    float elapsed = 0.0f;
    while (elapsed < kStrikerTurnSeconds) {
        s = striker.get();
        if (!s)
            co_return;
        s->transform().setRotation(
            eng::math::slerp(from, to, eng::math::smooth01(elapsed / kStrikerTurnSeconds)));
        co_await eng::NextFrame{};
        elapsed += eng::Time::deltaTime();
    }
    // The loop ends once elapsed passes one second, without drawing that last step, so the exact
    // end rotation is set here.
    if ((s = striker.get()))
        s->transform().setRotation(to);
}

// The order matters. targetPosition is stored first because UpdateZoomOffset may replace it with
// the celebrating scorer's position, and FrameEnd then works from whichever of the two is left. In
// Aim and Roll the method stops after the offsets, and no turn, move, orbit or reset is started.
void CameraControl::SetTargetPosition(glm::vec3 newPosition, bool instant) {
    targetPosition = newPosition;
    UpdateZoomOffset(false);
    const framing::MatchFacts match = framing::MatchFacts::Current();
    if (match.phase == Phase::Aim || match.phase == Phase::Roll)
        return;
    const framing::EndFraming f = framing::FrameEnd(match, targetPosition, zoomOffset);
    targetPosition = f.targetPosition;
    zoomOffset = f.zoomOffset;

    // A second framing never restarts a turn or move still under way; those count as the
    // shorter interaction time.
    float turnTime = f.duration;
    if (IsRunning(rotateCoroutine)) {
        turnTime = Var::CAMERA_INTERACTION_ROTATION_TIME;
    } else {
        rotateCoroutine =
            startCoroutine(Rotate(eng::math::lookRotation(f.viewDirection), f.duration));
    }
    float moveTime = f.duration;
    // A running move takes precedence over `instant`, so the camera does not jump while Move is
    // still writing its position. An instant jump leaves moveTime at the full duration.
    if (IsRunning(moveCoroutine)) {
        moveTime = Var::CAMERA_INTERACTION_MOVE_TIME;
    } else if (instant) {
        transform().setPosition(targetPosition + zoomOffset);
    } else {
        moveCoroutine = startCoroutine(Move(targetPosition + zoomOffset, f.duration));
    }
    // Orbit or reset waits for the slower of the two. With a turn of 2 seconds and a move counted
    // as 0.5, the delay is 2 seconds plus the constant for that case.
    const float longest = std::max(turnTime, moveTime);
    if (f.orbit && !IsRunning(rotateAroundCoroutine)) {
        RotateAround(targetPosition, longest + Var::ROTATE_DELAY_ON_VICTORY);
    } else if (framing::ResetsAfterFraming(match.phase)) {
        if (GameLogic* logic = The::GameLogic.get())
            logic->StartDelayedReset(longest + Var::RESET_DELAY_ON_WRONG_MOVE);
    }
}

// Progress is taken from the unscaled clock and not summed per frame, so slow motion does not
// stretch the turn: 0.5 seconds into a duration of 2 gives u = 0.25. A duration of zero skips the
// loop, and with it the division.
eng::Routine CameraControl::Rotate(glm::quat to, float duration) {
    const glm::quat from = transform().rotation();
    const double start = eng::Time::unscaledTime();
    // No snap at the end: the curve reaches 1 there, so the last frame is the end view.
    for (double now = start; now < start + duration; now = eng::Time::unscaledTime()) {
        const float u = static_cast<float>((now - start) / duration);
        transform().setRotation(eng::math::nlerp(from, to, rotationCurve.evaluate(u)));
        co_await eng::NextFrame{};
    }
    // SetTargetPosition checks this handle before it starts another turn, so it must be cleared
    // when the turn is over.
    rotateCoroutine = {};
}

// Runs beside Rotate on the same clock. `to` is a copy, so later changes to targetPosition or
// zoomOffset do not bend a move under way.
eng::Routine CameraControl::Move(glm::vec3 to, float duration) {
    const glm::vec3 from = transform().position();
    const double start = eng::Time::unscaledTime();
    for (double now = start; now < start + duration; now = eng::Time::unscaledTime()) {
        const float u = static_cast<float>((now - start) / duration);
        transform().setPosition(eng::math::lerp(from, to, moveCurve.evaluate(u)));
        co_await eng::NextFrame{};
    }
    moveCoroutine = {};
}

}  // namespace striker
