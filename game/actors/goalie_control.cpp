/*
 * Runs the opposing goalkeeper, and keeps a follower object such as its ground ring under a
 * target. The inherited late update calls Move, which covers the line between goal and ball when
 * the ball is near and otherwise walks a list of randomised patrol points, always inside the
 * generator's caps. Update looks for a reason to dive while the ball rolls. A dive sets the Dive
 * state, which suspends Move, and DiveRoutine later ends it, brings the root to where the body
 * landed and returns the keeper to play. Touching the ball ends the play as a save.
 */
#include "game/actors/goalie_control.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/actors/ball_controller.h"
#include "game/audio_fx/particle_controler.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"
#include "game/services/tessel.h"

namespace striker {
namespace {
using G = GoalieControl;
// Both classes are registered through one constant; the second registration runs only when the
// first yields true.
[[maybe_unused]] const bool registered =
    eng::reflect<FollowTargetOnPlaneController>("FollowTargetOnPlaneController")
        .field("target", &FollowTargetOnPlaneController::target)
        .field("follow", &FollowTargetOnPlaneController::follow) &&
    eng::reflect<G, EnemyControl>("GoalieControl")
        .field("circleController", &G::circleController)
        .field("animatedCharacter", &G::animatedCharacter)
        .field("headCollider", &G::headCollider);

// Layers 11 and 17: the goal-side volumes.
constexpr std::uint32_t kGoalSideMask = 133120;
constexpr float kDiveRayLength = 20.0f;
constexpr float kPatrolReach = 0.2f;
// A dive pose counts as played once it is this far through.
constexpr float kDivePlayed = 0.9f;
constexpr float kNoClipWait = 2.0f;
constexpr float kAfterClipWait = 0.5f;

glm::vec3 positionOf(const eng::Ref<eng::GameObject>& object, glm::vec3 fallback) {
    const eng::GameObject* o = object.get();
    return o ? o->transform().position() : fallback;
}
}  // namespace

// Works in the late update, after the frame's ordinary updates, and copies x and z only, so the
// object keeps its own height. With follow off or the target gone it stays where it is.
void FollowTargetOnPlaneController::lateUpdate() {
    const eng::GameObject* t = target.get();
    if (!t || !follow)
        return;
    const glm::vec3 at = t->transform().position();
    transform().setPosition({at.x, transform().position().y, at.z});
}

void GoalieControl::start() {
    FindDirection(true);
    LookToDirection();
    // Active from the start: the proximity rule does not apply to the keeper.
    canMove = true;
}

void GoalieControl::update() {
    Activate();
    // Only a keeper in the Move state may begin a dive, so one already under way is not started
    // again.
    if (currentState == State::Move && CurrentPhase() == Phase::Roll)
        CheckForDive(12.0f);
    // Set after the dive check, so the head collider is switched on in the very frame a dive
    // begins.
    if (eng::BoxCollider* head = headCollider.get())
        head->setEnabled(currentState == State::Dive);
}

// Draws new random offsets around the generator's anchors, so no two laps need follow the same
// path. The points take the keeper's own height, and an anchor that is gone is replaced by the
// keeper's position. Without a generator the list stays empty.
void GoalieControl::ResetMovePos() {
    movePositions.clear();
    LevelGenerator* generator = The::LevelGenerator.get();
    if (!generator)
        return;
    for (const auto& anchor : generator->goalieMovePos) {
        const glm::vec3 p = positionOf(anchor, Position());
        const float x =
            p.x + eng::Random::range(Var::GOALIE_X_MOVE_OFFSET_MIN, Var::GOALIE_X_MOVE_OFFSET_MAX);
        const float z =
            p.z + eng::Random::range(Var::GOALIE_Z_MOVE_OFFSET_MIN, Var::GOALIE_Z_MOVE_OFFSET_MAX);
        movePositions.push_back({x, Position().y, z});
    }
}

void GoalieControl::FindDirection(bool) {
    ++moveIndex;
    // Passing the last point starts a new lap with fresh points: with three points the index runs
    // 0, 1, 2 and then back to 0. An empty list also lands here, which is how the first points get
    // loaded.
    if (moveIndex >= static_cast<int>(movePositions.size())) {
        moveIndex = 0;
        ResetMovePos();
    }
    if (!movePositions.empty())
        SteerTowards(movePositions[static_cast<std::size_t>(moveIndex)]);
}

void GoalieControl::FindDirection(glm::vec3) {
    FindDirection(true);
}

void GoalieControl::InverseDirection() {
    FindDirection(true);
}

glm::vec3 GoalieControl::GetPointBetweenBall(glm::vec3 a, glm::vec3 b) const {
    // Drops the keeper's position at a right angle onto the line through a and b. With a at (0, 0,
    // 60), b at (10, 0, 40) and the keeper at (0, 0, 50), the result is (4, 0, 52). It is not
    // limited to the stretch between the two points.
    return a + eng::math::project(Position() - a, b - a);
}

glm::vec3 GoalieControl::ClampIntoBox(glm::vec3 t) const {
    const LevelGenerator* generator = The::LevelGenerator.get();
    if (!generator)
        return t;
    // The forward cap holds the smaller z and the backward cap the larger; in x the left cap is
    // the upper bound and the right cap the lower. Caps set the other way round would throw the
    // keeper from one side to the other. Height passes through unchanged.
    if (t.z < generator->goalieForwardCap.z)
        t.z = generator->goalieForwardCap.z;
    else if (t.z > generator->goalieBackwardCap.z)
        t.z = generator->goalieBackwardCap.z;
    if (t.x > generator->goalieLeftCap.x)
        t.x = generator->goalieLeftCap.x;
    else if (t.x < generator->goalieRightCap.x)
        t.x = generator->goalieRightCap.x;
    return t;
}

void GoalieControl::Move() {
    if (currentState != State::Move)
        return;
    const glm::vec3 p = Position();
    const bool covering = Ball() && eng::math::distance(BallPosition(), p) < intelligence;
    if (covering) {
        const glm::vec3 ball = BallPosition();
        if (ball.x != p.x) {
            LevelGenerator* generator = The::LevelGenerator.get();
            const glm::vec3 goal =
                generator ? positionOf(generator->goal, glm::vec3(0.0f)) : glm::vec3(0.0f);
            // The line starts 10 units further along z than the goal, and only its x is used, so a
            // covering keeper sidesteps without leaving its depth. An offset of 4 is clamped to 1,
            // which bounds the pace.
            const glm::vec3 between = GetPointBetweenBall(goal + glm::vec3(0, 0, 10), ball);
            direction = {eng::math::clamp(between.x - p.x, -1.0f, 1.0f), 0.0f, 0.0f};
        } else {
            direction = glm::vec3(0.0f);
        }
    }
    // Compares with the heading of the previous frame, so a steady walk fires no new step trigger
    // and only a change in x does.
    if (direction.x < lastDirectionX)
        SetTriggerStepLeft();
    else if (direction.x > lastDirectionX)
        SetTriggerStepRight();
    lastDirectionX = direction.x;
    const glm::vec3 target = ClampIntoBox(p + direction);
    // Covers a fraction of the way to the clamped target: a heading of one unit at speed 3 and a
    // frame of 0.02 seconds moves the keeper 0.06 units.
    transform().setPosition(eng::math::lerp(p, target, eng::Time::deltaTime() * speed));
    // On patrol the keeper walks on to the next point once it reaches one or a cap stops it.
    if (!covering && !movePositions.empty()) {
        const glm::vec3 point = movePositions[static_cast<std::size_t>(moveIndex)];
        const bool reached = glm::length(glm::vec2(point.x - p.x, point.z - p.z)) <= kPatrolReach;
        // Random offsets can put a point outside the caps, where it can never be reached. The
        // clamped target then all but coincides with the keeper, and without this test it would
        // push against the cap for good.
        const bool blocked = glm::length(target - p) < 0.05f;
        if (reached || blocked)
            FindDirection(true);
    }
    LookToDirection();
}

void GoalieControl::LookToDirection() {
    const glm::vec3 p = Position();
    glm::vec3 look(0.0f, 0.0f, -1.0f);
    if (Ball()) {
        const glm::vec3 ball = BallPosition();
        // The keeper faces the ball only when it is in front, at a smaller z, and less than 15
        // units away in depth; otherwise it looks straight down the field.
        if (ball.z < p.z && p.z - ball.z < 15.0f) {
            look = eng::math::normalized(ball - p);
            // Flattened so that a high ball does not tilt the whole body backwards.
            look.y = 0.0f;
        }
    }
    if (glm::length(look) < 1e-6f)
        return;
    startRotation = transform().rotation();
    endRotation = eng::math::lookRotation(look, {0, 1, 0});
    // Each frame closes a share of the remaining angle, 0.2 of it at 0.02 seconds, so the turn
    // eases out instead of snapping.
    transform().setRotation(
        eng::math::nlerp(startRotation, endRotation, 10.0f * eng::Time::deltaTime()));
}

void GoalieControl::CheckForDive(float distToDive) {
    const TesselGameConfig& config = Tessel::gameConfig();
    const int match = Var::saveData.match;
    // Until the match number reaches one of the two start levels no dive is possible, so the rest
    // is skipped.
    if (match < config.goalie_jump_side_start_level && match < config.goalie_jump_up_start_level)
        return;
    BallController* ball = Ball();
    if (!ball)
        return;
    const glm::vec3 at = BallPosition();
    const glm::vec3 velocity = ball->GetVelocity();
    const float ballSpeed = glm::length(velocity);
    if (ballSpeed > 5.0f) {
        // A fast ball sets the distance from its speed and height: speed 16 at height 3 gives 8 +
        // 2 = 10. At speed 5 or less the caller's 12 stands and is clamped to 10, while speed 8 on
        // the ground gives 4, raised to 6.
        distToDive = 0.5f * ballSpeed;
        if (at.y > 1.0f)
            distToDive += at.y / 1.5f;
    }
    distToDive = eng::math::clamp(distToDive, 6.0f, 10.0f);
    // Depth alone is compared; how far the ball is to the side plays no part.
    if (std::fabs(Position().z - at.z) > distToDive)
        return;
    // A ball without horizontal speed heads nowhere: no ray, no dive.
    const glm::vec3 heading = eng::math::normalized(glm::vec3(velocity.x, 0.0f, velocity.z));
    if (glm::length(heading) < 0.5f)
        return;
    eng::RaycastHit hit;
    // The ray runs level at height 0.5 whatever the ball's height, so a goal-side volume must span
    // that height to be found. Triggers are included in the query. The tag of the first hit picks
    // the dive, and the ball's real height then decides whether it is allowed.
    if (!eng::Physics::raycast({at.x, 0.5f, at.z}, heading, kDiveRayLength, kGoalSideMask, hit,
                               eng::QueryTriggerInteraction::Collide) ||
        !hit.collider) {
        return;
    }
    const eng::GameObject& side = hit.collider->gameObject();
    const bool sideDive = at.y <= 1.5f && match >= config.goalie_jump_side_start_level;
    if (side.compareTag("RightGoalieSide") && sideDive) {
        // The state changes before the trigger starts the routine, and it stays Dive until that
        // routine sets it back; Move does nothing in between.
        currentState = State::Dive;
        SetTriggerDiveRight();
    } else if (side.compareTag("LeftGoalieSide") && sideDive) {
        currentState = State::Dive;
        SetTriggerDiveLeft();
    } else if (side.compareTag("TopGoalieSide") && match >= config.goalie_jump_up_start_level &&
               at.y > 1.0f) {
        currentState = State::Dive;
        SetTriggerCatch();
    }
}

void GoalieControl::SetTriggerIdle() {
    kickStartTriggerSet = false;
    Reset("stepRight");
    Reset("stepLeft");
    Set("idle");
}

void GoalieControl::SetTriggerBallIdle() {
    SetTriggerIdle();
}

void GoalieControl::SetTriggerStepLeft() {
    Set("stepLeft");
}

void GoalieControl::SetTriggerStepRight() {
    Set("stepRight");
}

void GoalieControl::SetTriggerDiveRight() {
    // Clears step triggers still pending, which could otherwise pull the animator out of the dive.
    Reset("stepRight");
    Reset("stepLeft");
    Set("diveRight");
    StartDive(true);
}

void GoalieControl::SetTriggerDiveLeft() {
    Reset("stepRight");
    Reset("stepLeft");
    Set("diveLeft");
    StartDive(true);
}

void GoalieControl::SetTriggerCatch() {
    Reset("stepRight");
    Reset("stepLeft");
    Set("catch");
    // Unlike the side dives, the catch asks for no root correction, so the keeper's root stays
    // where it was.
    StartDive(false);
}

void GoalieControl::SetTriggerIdleAfterDive() {
    Reset("catch");
    Reset("diveRight");
    Reset("diveLeft");
    Set("idleAfterDive");
}

void GoalieControl::StartDive(bool rootCorrection) {
    // One dive routine at a time: an older one left running would end the new dive early.
    stopCoroutine(dive_);
    dive_ = startCoroutine(DiveRoutine(rootCorrection));
}

float GoalieControl::DiveWaitLimit() {
    const eng::Animator* a = Anim();
    if (!a || !a->controller)
        return kNoClipWait;
    // Looks up the state the animator is in now, which is why the caller lets a frame pass first.
    // A clip of 1.2 seconds gives a limit of 1.7; a state without a clip gets the fixed 2 seconds.
    for (const auto& state : a->controller->states) {
        if (state.name == a->currentStateName() && state.clip)
            return a->currentStateLength() + kAfterClipWait;
    }
    return kNoClipWait;
}

void GoalieControl::CorrectRoot() {
    eng::GameObject* model = animatedCharacter.get();
    if (!model)
        return;
    FollowTargetOnPlaneController* ring = circleController.get();
    if (ring) {
        // The ring is detached and stops following while the root jumps, so the jump does not
        // carry it along.
        ring->transform().setParent(nullptr, true);
        ring->follow = false;
    }
    const glm::vec3 body = model->transform().position();
    transform().setPosition({body.x, Position().y, body.z});
    // Moving the root drags a model parented below it. With the root at x 0 and the body at 3, the
    // root goes to 3 and the body would land at 6, so its saved position is written back.
    model->transform().setPosition(body);
    if (ring) {
        ring->transform().setParent(&transform(), true);
        ring->follow = true;
    }
}

eng::Routine GoalieControl::DiveRoutine(bool rootCorrection) {
    // One frame for the animator to take the transition, then until the pose is nearly played
    // or, should the pose never play (a missing clip), until the wait runs out.
    co_await eng::NextFrame{};
    const float limit = DiveWaitLimit();
    for (float waited = 0.0f; waited < limit; waited += eng::Time::deltaTime()) {
        const eng::Animator* a = Anim();
        if (!a || a->normalizedTime() >= kDivePlayed)
            break;
        co_await eng::NextFrame{};
    }
    // Done before the idle trigger, while the body still lies where the dive took it.
    if (rootCorrection)
        CorrectRoot();
    currentState = State::Idle;
    SetTriggerIdleAfterDive();
    co_await eng::WaitForSeconds{0.2f};
    // Read after the pause, because the play may have ended meanwhile. Only a play in progress
    // sends the keeper back to Move; in other phases it stays idle.
    const Phase phase = CurrentPhase();
    if (phase == Phase::Roll || phase == Phase::Aim) {
        currentState = State::Move;
    } else if (phase == Phase::Time) {
        // The mood follows the keeper's own side: an enemy score of 1 against 2 shows defeat, 2
        // against 1 victory, and a draw the plain idle.
        if (GameLogic::enemyScore < GameLogic::Score())
            SetTriggerDefeatIdle();
        else if (GameLogic::enemyScore > GameLogic::Score())
            SetTriggerVictorydle();
        else
            SetTriggerIdleAfterDive();
    }
    dive_ = {};
}

// Replaces the opponent's contact rule: other characters are ignored, so the keeper neither
// tackles nor bumps apart, and a touch counts only while aiming or rolling.
void GoalieControl::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Ball"))
        return;
    const Phase phase = CurrentPhase();
    if (phase != Phase::Aim && phase != Phase::Roll)
        return;
    haveBall = true;
    BallController* ball = Ball();
    ParticleControler* effects = The::particleControler.get();
    if (effects && ball) {
        eng::GameObject* hands = ballStartPosition.get();
        effects->ShowParticleWithDelay(effects->collisionGoalie.get(), &ball->transform(),
                                       hands ? &hands->transform() : &transform(), 1.0f);
    }
    if (ball)
        ball->SetBallOnGoalKeeperCatch(this);
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->catchEnemy);
    if (GameLogic* logic = Logic())
        logic->EndPlay(Phase::Save, Position(), false);
}

}  // namespace striker
