/*
 * Moves an opponent and decides when it wins the ball. Each late update chases or patrols,
 * depending on whether the ball's distance is below the current reach, and then widens that reach
 * while startIncreaseRange is set. Contact with the ball or the selected striker leads to
 * SteallBall, which latches haveBall and ends the play. An interception hands the ball over at
 * once, while a tackle leaves that to a coroutine that turns the opponent about.
 */
#include "game/actors/enemy_control.h"

#include <cmath>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "game/actors/ball_controller.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/tessel.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<EnemyControl, BaseControl>("EnemyControl");

constexpr float kTackleDelay = 0.15f;
constexpr float kTackleTurn = 0.35f;
// Part of the turn after which the ball is at the opponent's feet.
constexpr float kTackleTakesBall = 0.25f;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void EnemyControl::movingTowardsBall(bool value) {
    if (value)
        startIncreaseRange = false;
}

void EnemyControl::GrowReach() {
    if (startIncreaseRange)
        ballRangeIncrease += eng::Time::deltaTime() * Var::BALL_RANGE_CHECK_INCREASE_SPEED;
}

void EnemyControl::lateUpdate() {
    if (canMove)
        Move();
    // Runs after Move, so a chase begun this frame has already cleared the flag and growth stops
    // at once; the reach gained so far is kept.
    GrowReach();
}

glm::vec3 EnemyControl::ChaseTarget(float distance) const {
    const BallController* ball = Ball();
    if (!ball)
        return Position();
    const glm::vec3 at = BallPosition();
    // Without speed there is no time to lead the ball by: run at where it is.
    if (!(speed > 0.0f))
        return at;
    // Leads the ball by the time the run would take: from 6 units away at speed 3 it aims at where
    // the ball will be in 2 seconds. A result that is not finite gives way to the ball's present
    // position.
    const glm::vec3 lead = ball->NextPointAfterTime(distance / speed);
    return finite(lead) ? lead : at;
}

void EnemyControl::Move() {
    if (currentState != State::Move)
        return;
    float multiplier = 1.0f;
    PlayerControl* player = The::PlayerControl.get();
    const FriendlyControl* striker = player ? player->selectedBlock.get() : nullptr;
    if (striker && striker->currentState == State::MoveWithBall)
        multiplier = Tessel::gameConfig().enemy_chase_speed_multiplier;
    // Derived from initialSpeed each time, so the multiplier cannot compound from frame to frame.
    // It has to be set before ChaseTarget, which divides by it.
    speed = initialSpeed * multiplier;
    // Without a ball the distance is infinite, so the reach test fails and the opponent patrols.
    const float d = Ball() ? eng::math::distance(Position(), BallPosition()) : eng::math::kInfinity;
    if (d < getBallCheckRange()) {
        SteerTowards(ChaseTarget(d));
        movingTowardsBall(true);
    } else {
        // Patrolling opponents turn to their checkpoints only while the striker holds the ball.
        FollowCheckpoints(startIncreaseRange);
    }
    StepForward(speed);
    LookToDirection();
}

void EnemyControl::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Ball")) {
        const Phase phase = CurrentPhase();
        if (phase == Phase::Aim || phase == Phase::Roll)
            SteallBall(other);
    } else if (other.gameObject().compareTag("Piece")) {
        PlayerControl* player = The::PlayerControl.get();
        BaseControl* o = ControlOf(other);
        if (o && player && player->selectedBlock.get() == o)
            SteallBall(other);
        BumpApart(other);
    }
}

void EnemyControl::SteallBall(eng::Collider& other) {
    // A tackle touches the ball and the striker in the same step; only the first touch of a
    // play in progress counts, or the second would snatch the ball before the turn.
    const Phase phase = CurrentPhase();
    if (haveBall || (phase != Phase::Aim && phase != Phase::Roll))
        return;
    haveBall = true;
    currentState = State::Idle;
    BallController* ball = Ball();
    if (phase == Phase::Aim) {
        SetTriggerTackle();
        RotateAfterTackle();
    } else {
        SetTriggerIdle();
        if (ball)
            ball->SetBall(&gameObject(), BallHoldPoint(), this);
    }
    if (ball)
        ball->StopRotateWhenRunning();
    ShowEffect(Effect::Enemy, other.closestPoint(Position()));
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->catchEnemy);
    if (GameLogic* logic = Logic())
        logic->EndPlay(Phase::Intersepted, Position(), false);
}

void EnemyControl::RotateAfterTackle() {
    startCoroutine(TurnAfterTackle());
}

eng::Routine EnemyControl::TurnAfterTackle() {
    co_await eng::WaitForSeconds{kTackleDelay};
    // Read after the pause, so the turn starts from the heading the opponent has by then.
    const glm::vec3 start = transform().eulerAngles();
    const glm::vec3 end = start + glm::vec3(0.0f, 180.0f, 0.0f);
    bool tookBall = false;
    for (float elapsed = 0.0f; elapsed < kTackleTurn; elapsed += eng::Time::deltaTime()) {
        const float t = elapsed / kTackleTurn;
        // A quarter of the 0.35 second turn is over after 0.0875 seconds; tookBall keeps the
        // handover to a single time.
        if (!tookBall && t >= kTackleTakesBall) {
            tookBall = true;
            if (BallController* ball = Ball())
                ball->SetBall(&gameObject(), BallHoldPoint(), this);
        }
        transform().setEulerAngles(eng::math::lerp(start, end, eng::math::smooth01(t)));
        co_await eng::NextFrame{};
    }
    // A long frame can leap from the first pass to beyond the end of the loop, say by 0.4 seconds,
    // and the ball would then still be with the striker.
    if (!tookBall) {
        if (BallController* ball = Ball())
            ball->SetBall(&gameObject(), BallHoldPoint(), this);
    }
    SetTriggerIdle();
    // The loop ends before t reaches 1, so the exact half turn is set here.
    transform().setEulerAngles(end);
}

}  // namespace striker
