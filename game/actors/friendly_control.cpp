/*
 * Runs a teammate through its states. Move chases a rolling ball within reach, follows checkpoints
 * otherwise, and parks the character near the end of the field, with reachedEnd remembering that
 * it waits there. Touching a rolling ball makes it the holder and the player's selected block.
 * RotateToBallPos then turns it up the field, and halfway through that turn StartBurst switches it
 * to MoveWithBall, with a second coroutine easing the dribble speed while Move applies it.
 */
#include "game/actors/friendly_control.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "game/actors/ball_controller.h"
#include "game/actors/player_control.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"

namespace striker {
namespace {
using F = FriendlyControl;
[[maybe_unused]] const bool registered = eng::reflect<F, BaseControl>("FriendlyControl")
                                             .field("friendlyGoalie", &F::friendlyGoalie)
                                             .field("boostParticle", &F::boostParticle);

constexpr float kEndReach = 1.0f;
constexpr float kBurstSeconds = 2.0f;
}  // namespace

void FriendlyControl::awake() {
    BaseControl::awake();
    if (eng::GameObject* boost = boostParticle.get())
        boost->setActive(false);
}

void FriendlyControl::SetStats(float newSpeed, float newStrength, float newIntelligence,
                               float newDefence) {
    BaseControl::SetStats(newSpeed, newStrength, newIntelligence, newDefence);
    // Must follow the base call, because it doubles the speed as it stands afterwards: a speed of
    // 4 gives a burst of 8.
    burstSpeed = 2.0f * speed;
}

bool FriendlyControl::NearEnd() const {
    LevelGenerator* generator = The::LevelGenerator.get();
    const eng::GameObject* end = generator ? generator->endOfField.get() : nullptr;
    // The difference is signed, so a character beyond the line also counts: with the end at z 50,
    // both 49.2 and 51 pass. Without a generator or an end object nobody is near the end, and so
    // nobody parks.
    return end && end->transform().position().z - Position().z <= kEndReach;
}

bool FriendlyControl::IsStriker() const {
    PlayerControl* player = The::PlayerControl.get();
    return player && player->selectedBlock.get() == this;
}

bool FriendlyControl::BallReachable() const {
    if (!Ball())
        return false;
    const glm::vec3 ball = BallPosition();
    // Near the end a ball further up the field is refused, since following it would take the
    // character over the line; one level with it or behind it may still be chased.
    return eng::math::distance(ball, Position()) < intelligence &&
           (!NearEnd() || ball.z <= Position().z);
}

void FriendlyControl::ParkAtEnd(bool kickReady) {
    currentState = State::Idle;
    // Move reads this flag to know that an idle character should start running again once the ball
    // or the striker's role calls for it.
    reachedEnd = true;
    if (kickReady)
        SetTriggerKickStart();
    else
        SetTriggerIdle();
    if (BallController* ball = Ball())
        ball->StopRotateWhenRunning();
}

void FriendlyControl::Move() {
    const Phase phase = CurrentPhase();
    switch (currentState) {
        case State::Move:
            // The distance is tested apart from BallReachable because that fails for two reasons:
            // a ball out of range means carrying on along the checkpoints, while one in range but
            // past the end means parking.
            if (phase == Phase::Roll && Ball() &&
                eng::math::distance(BallPosition(), Position()) < intelligence) {
                if (BallReachable())
                    SteerTowards(BallPosition());
                else
                    ParkAtEnd(false);
            } else {
                FollowCheckpoints();
            }
            StepForward(speed);
            LookToDirection();
            return;
        case State::MoveWithBall:
            // The dribble advances only while aiming; in other phases the holder just keeps
            // turning to its heading.
            if (phase == Phase::Aim) {
                if (NearEnd()) {
                    ParkAtEnd(true);
                } else {
                    // Set again on every step, so a heading changed by a bump cannot lead the
                    // dribble off its straight line up the field.
                    SetDirection({0.0f, 0.0f, 1.0f});
                    StepForward(moveWithBallSpeed);
                }
            }
            LookToDirection();
            return;
        default:
            break;
    }
    // A character that is not running only turns here and takes no step. It parks only when it has
    // no checkpoints, because FollowCheckpoints returns true otherwise and NearEnd is not asked.
    if (phase == Phase::Roll && Ball()) {
        if (BallReachable())
            SteerTowards(BallPosition());
        else if (!FollowCheckpoints() && NearEnd())
            ParkAtEnd(false);
        // Parked at the end: run again once the ball is level with or behind it.
        if (reachedEnd && BallPosition().z <= Position().z) {
            SetTriggerRun();
            currentState = State::Move;
            reachedEnd = false;
        }
        LookToDirection();
    } else if (phase == Phase::Aim && IsStriker()) {
        if (reachedEnd) {
            // A striker that took the ball at the end of the field runs back.
            SetTriggerRun();
            currentState = State::Move;
            reachedEnd = false;
            FindDirection(false);
        }
        LookToDirection();
    }
}

void FriendlyControl::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Ball"))
        Receive(other);
    else if (other.gameObject().compareTag("Piece"))
        BumpApart(other);
}

void FriendlyControl::Receive(eng::Collider& ballCollider) {
    if (CurrentPhase() != Phase::Roll)
        return;
    // The touched collider may sit on a child of the ball, so the controller is searched for
    // upwards before falling back to the shared ball.
    BallController* ball = ballCollider.gameObject().getComponentInParent<BallController>();
    if (!ball)
        ball = Ball();
    // A kicker never receives its own kick.
    if (!ball || ball->previousController.get() == this)
        return;
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->catchAlly);
    ShowEffect(Effect::Friendly, ballCollider.closestPoint(Position()));
    ball->SetBall(&gameObject(), BallHoldPoint(), this);
    if (PlayerControl* player = The::PlayerControl.get())
        player->SelectBlock(this, Position());
}

void FriendlyControl::RotateToBallPos() {
    // An earlier turn is stopped first, or two routines would write the rotation in the same
    // frames.
    stopCoroutine(rotateToBallPosCoroutine);
    rotateToBallPosCoroutine = startCoroutine(RotateToBallRoutine());
}

void FriendlyControl::StopRotateToBallCoroutine() {
    // Clearing the handle too: a stale handle would keep the tutorial waiting for a turn that
    // will never finish.
    stopCoroutine(rotateToBallPosCoroutine);
}

eng::Routine FriendlyControl::RotateToBallRoutine() {
    const glm::quat from = transform().rotation();
    const glm::quat to = eng::math::lookRotation({0.0f, 0.0f, 1.0f});
    const float duration = Var::FRIENDLY_ROTATE_WITH_BALL_SPEED;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += eng::Time::deltaTime()) {
        const float t = elapsed / duration;
        // StartBurst sets MoveWithBall, so the state test lets the burst begin once, in the second
        // half of the turn. Near the end there is no room for a dribble and the character only
        // turns.
        if (t >= 0.5f && currentState != State::MoveWithBall && !NearEnd())
            StartBurst();
        transform().setRotation(eng::math::nlerp(from, to, t));
        co_await eng::NextFrame{};
    }
    transform().setRotation(to);
    // The heading follows the turn, or the next turning step would undo it.
    SetDirection({0.0f, 0.0f, 1.0f});
    if (!NearEnd())
        SetTriggerRun();
    // The handle is cleared one frame late, so code watching it sees the turn as running for a
    // frame after the last trigger.
    co_await eng::NextFrame{};
    rotateToBallPosCoroutine = {};
}

void FriendlyControl::StartBurst() {
    moveWithBallSpeed = burstSpeed;
    if (eng::GameObject* boost = boostParticle.get())
        boost->setActive(true);
    currentState = State::MoveWithBall;
    if (BallController* ball = Ball())
        ball->RotateWhenRunning();
    // The decay is a routine of its own, so stopping the turn does not stop it.
    startCoroutine(BurstDecay());
}

eng::Routine FriendlyControl::BurstDecay() {
    for (float elapsed = 0.0f; elapsed < kBurstSeconds; elapsed += eng::Time::deltaTime()) {
        PlayerControl* player = The::PlayerControl.get();
        // The curve is read over 0 to 1 of the two seconds and blends from running speed to burst
        // speed: with 4 and 8, a value of 0.5 gives 6. Without a player the value is 0, which
        // means plain running speed.
        const float c = player ? player->burstSpeedCurve.evaluate(elapsed / kBurstSeconds) : 0.0f;
        moveWithBallSpeed = eng::math::lerp(speed, burstSpeed, c);
        co_await eng::NextFrame{};
    }
    if (eng::GameObject* boost = boostParticle.get())
        boost->setActive(false);
}

nlohmann::json FriendlyControl::DumpJson() const {
    nlohmann::json j = BaseControl::DumpJson();
    j["reachedEnd"] = reachedEnd;
    j["friendlyGoalie"] = friendlyGoalie;
    j["moveWithBallSpeed"] = moveWithBallSpeed;
    return j;
}

}  // namespace striker
