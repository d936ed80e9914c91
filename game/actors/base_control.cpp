/*
 * Moves, turns, animates and dresses a character on the pitch. Each update decides whether the
 * character may start moving, and the late update then either takes a movement step or, for one
 * not yet able to move, turns it to the ball. Steering only writes a flat direction; separate
 * steps turn that into a new position and an eased rotation, so direction must be set before both.
 * Animation goes through named triggers, while ring and glow colours are blended by coroutines
 * whose handles are kept so that a new blend can stop the old one. Shirts and hats are worn as
 * copies of the skin materials.
 */
#include "game/actors/base_control.h"

#include <glm/geometric.hpp>
#include <memory>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/ball_controller.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level.h"
#include "game/meta/skins.h"

namespace striker {
namespace {
using B = BaseControl;
// Runs during static initialisation. The enum comes first in the && chain, so State is registered
// before the class that has a field of that type.
[[maybe_unused]] const bool registered =
    eng::registerEnum<B::State>({{"Idle", B::State::Idle},
                                 {"Move", B::State::Move},
                                 {"MoveWithBall", B::State::MoveWithBall},
                                 {"Dive", B::State::Dive}}) &&
    eng::reflect<B>("BaseControl")
        .field("currentState", &B::currentState)
        .field("ballStartPosition", &B::ballStartPosition)
        .field("circleRenderer", &B::circleRenderer)
        .field("initialSpeed", &B::initialSpeed)
        .field("speed", &B::speed)
        .field("strength", &B::strength)
        .field("intelligence", &B::intelligence)
        .field("defence", &B::defence)
        .field("useBallDistance", &B::useBallDistance)
        .field("moveDistFromBall", &B::moveDistFromBall)
        .field("ableToMove", &B::ableToMove)
        .field("movePos", &B::movePos)
        .field("animator", &B::animator)
        .field("renderer", &B::renderer)
        .field("hatMeshFilter", &B::hatMeshFilter)
        .field("hatMeshRenderer", &B::hatMeshRenderer)
        .field("directionOffset", &B::directionOffset)
        .field("xOffset", &B::xOffset)
        .field("zOffset", &B::zOffset);

constexpr float kCheckpointReach = 0.2f;
const char* const kEmission = "_EmissionColor";

nlohmann::json vec(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

nlohmann::json keyOrNull(const std::string& key) {
    return key.empty() ? nlohmann::json(nullptr) : nlohmann::json(key);
}
}  // namespace

const char* StateName(BaseControl::State state) {
    switch (state) {
        case BaseControl::State::Idle:
            return "Idle";
        case BaseControl::State::Move:
            return "Move";
        case BaseControl::State::MoveWithBall:
            return "MoveWithBall";
        case BaseControl::State::Dive:
            return "Dive";
    }
    // Reached only by a value outside the enum, since each listed state returns above.
    return "Idle";
}

// ---- registry access ----

BallController* BaseControl::Ball() {
    return The::BallController.get();
}

GameLogic* BaseControl::Logic() {
    return The::GameLogic.get();
}

Phase BaseControl::CurrentPhase() {
    GameLogic* logic = Logic();
    return logic ? logic->GamePhase : Phase::None;
}

bool BaseControl::Playing() {
    // False without a game logic, so no character is released to move and turning uses its faster
    // rate.
    GameLogic* logic = Logic();
    return logic && logic->playing;
}

glm::vec3 BaseControl::BallPosition() {
    BallController* ball = Ball();
    // The origin stands in for a missing ball, so code that measures a distance to it must check
    // Ball() first, as Activate, Move and FaceBall do.
    return ball ? ball->transform().position() : glm::vec3(0.0f);
}

glm::vec3 BaseControl::Position() const {
    return transform().position();
}

// ---- lifecycle ----

void BaseControl::awake() {
    Anim();
    if (!baseCollider)
        baseCollider = getComponent<eng::Collider>();
}

void BaseControl::start() {
    float r = eng::Random::range(-directionOffset, directionOffset);
    if (Position().x > 0.0f)
        r = -r;
    SetDirection(eng::math::angleAxis(r, {0, 1, 0}) * transform().forward());
}

void BaseControl::update() {
    Activate();
}

void BaseControl::lateUpdate() {
    // canMove wins over ableToMove. A character that is able to move but not yet released does
    // neither and keeps its pose.
    if (canMove)
        Move();
    else if (!ableToMove)
        FaceBall();
}

// Switches canMove on but never off. The trigger is one of three: ball distance when
// useBallDistance is set, being visible when already able to move, or the ball coming within the
// static players' radius. Release also needs ableToMove and a running play.
void BaseControl::Activate() {
    BallController* ball = Ball();
    bool near = false;
    if (useBallDistance) {
        near = ball && eng::math::distance(Position(), BallPosition()) < moveDistFromBall;
    } else if (ableToMove) {
        near = isSeen();
    } else if (ball) {
        const float d = eng::math::distance(Position(), BallPosition());
        near = d <= static_cast<float>(Var::STATIC_PLAYERS_MOVE_START_RADIUS);
        // A friendly field player gains or loses ableToMove with the ball's distance, except the
        // one the player has selected. Once it is gained, the next frame takes the visibility
        // branch above instead. Other characters in this branch keep ableToMove false and so stay
        // put.
        if (auto* mate = dynamic_cast<FriendlyControl*>(this); mate && !mate->friendlyGoalie) {
            PlayerControl* player = The::PlayerControl.get();
            if (!player || player->selectedBlock.get() != mate)
                ableToMove = near;
        }
    }
    if (near && !canMove && ableToMove && Playing()) {
        canMove = true;
        if (currentState == State::Move)
            SetTriggerRun();
    }
}

void BaseControl::FaceBall() {
    if (!Ball())
        return;
    SetDirection(eng::math::normalized(BallPosition() - Position()));
    LookToDirection();
}

// ---- movement ----

bool BaseControl::isSeen() const {
    const eng::Renderer* body = renderer.get();
    return body && body->isVisible();
}

void BaseControl::movingTowardsBall(bool) {}

// Height is dropped without normalising again, so a unit vector such as (0.6, 0.8, 0) becomes one
// of length 0.6, and a step along it is shorter too.
void BaseControl::SetDirection(glm::vec3 newDirection) {
    direction = {newDirection.x, 0.0f, newDirection.z};
}

// Draws an angle from straight ahead (+z) and negates it for a positive sideX. That mirrors the
// heading's x and keeps its z, so characters on opposite halves get mirrored ranges.
glm::vec3 BaseControl::RandomHeading(float sideX) const {
    float angle = eng::Random::range(Var::PIECE_MIN_ANGLE, Var::PIECE_MAX_ANGLE);
    if (sideX > 0.0f)
        angle = -angle;
    glm::vec3 heading = eng::math::angleAxis(angle, {0, 1, 0}) * glm::vec3(0, 0, 1);
    heading.y = 0.0f;
    return heading;
}

void BaseControl::FindDirection(bool moveForward) {
    // The angle is drawn either way so that a replay draws the same numbers.
    const glm::vec3 heading = RandomHeading(Position().x);
    if (moveForward)
        direction = heading;
    else
        InverseDirection();
}

// Only the sign of awayFrom.x matters; its size and the other axes are ignored.
void BaseControl::FindDirection(glm::vec3 awayFrom) {
    direction = RandomHeading(awayFrom.x);
}

void BaseControl::InverseDirection() {
    direction = -direction;
}

void BaseControl::SetRotationToDirection() {
    LookToDirection();
}

// The step is direction times speed times frame time: at speed 5 and 0.02 s it covers 0.1 of the
// direction vector. The position is returned, not applied.
glm::vec3 BaseControl::GetNextPosition() const {
    const glm::vec3 p = Position();
    return eng::math::lerp(p, p + direction, eng::Time::deltaTime() * speed);
}

glm::vec3 BaseControl::GetNextPosition(float aterTime) const {
    return Position() + direction * aterTime;
}

void BaseControl::SteerTowards(glm::vec3 point) {
    SetDirection(eng::math::normalized(point - Position()));
}

// Returns false only when there are no checkpoints. Without steer it still advances the index on
// arrival but leaves the direction to the caller.
bool BaseControl::FollowCheckpoints(bool steer) {
    if (movePos.empty())
        return false;
    // Brings the index back in range, for instance after the list has been replaced by a shorter
    // one.
    if (checkpointIndex < 0 || checkpointIndex >= static_cast<int>(movePos.size()))
        checkpointIndex = 0;
    eng::GameObject* checkpoint = movePos[static_cast<std::size_t>(checkpointIndex)].get();
    // A checkpoint that is gone counts as the character's own position, so the distance is 0 and
    // the index moves past it instead of getting stuck.
    const glm::vec3 p = checkpoint ? checkpoint->transform().position() : Position();
    if (eng::math::distance(p, Position()) <= kCheckpointReach) {
        // Wraps to the start: with three checkpoints, index 2 is followed by 0. The direction
        // stays as it was this frame, and steering to the new one begins on the next call.
        checkpointIndex = (checkpointIndex + 1) % static_cast<int>(movePos.size());
    } else if (steer) {
        SteerTowards(p);
    }
    return true;
}

// Takes a step at the given pace instead of the character's speed, and leaves the rotation alone.
void BaseControl::StepForward(float v) {
    const glm::vec3 p = Position();
    transform().setPosition(eng::math::lerp(p, p + direction, eng::Time::deltaTime() * v));
}

// Acts only in the Move state. The ball takes priority over checkpoints while it is in range, and
// steering precedes the step so that the step uses this frame's direction.
void BaseControl::Move() {
    if (currentState != State::Move)
        return;
    SetTriggerRun();
    if (Ball() && eng::math::distance(BallPosition(), Position()) < getBallCheckRange()) {
        SteerTowards(BallPosition());
        movingTowardsBall(true);
    } else {
        FollowCheckpoints();
    }
    transform().setPosition(GetNextPosition());
    LookToDirection();
}

// Eases the facing by moving a point ahead of the character from its current forward towards its
// direction. The share grows with the gap, so turns slow down as they finish: a quarter turn has a
// gap of about 1.41, and at 0.02 s during play moves 10 * 1.41 * 0.02 = 0.28 of the way. The clamp
// prevents overshoot on long frames.
void BaseControl::LookToDirection() {
    const glm::vec3 p = Position();
    const glm::vec3 fwd = transform().forward();
    const glm::vec3 target(p.x + direction.x, p.y, p.z + direction.z);
    const glm::vec3 current(p.x + fwd.x, p.y, p.z + fwd.z);
    const float k = Playing() ? 10.0f : 20.0f;
    const float t = eng::math::clamp01(k * glm::length(target - current) * eng::Time::deltaTime());
    lookDirection = current + (target - current) * t;
    // Looking at its own feet has no heading: the character keeps the orientation it has.
    const glm::vec3 look = lookDirection - p;
    if (glm::length(look) < 1e-6f)
        return;
    transform().setRotation(eng::math::lookRotation(look, {0, 1, 0}));
}

void BaseControl::SetStats(const Player& stats) {
    SetStats(stats.speed, stats.strength, stats.intelligence, stats.defence);
}

// Also resets initialSpeed, so any earlier change to speed is lost and the new value becomes the
// baseline.
void BaseControl::SetStats(float newSpeed, float newStrength, float newIntelligence,
                           float newDefence) {
    speed = newSpeed;
    initialSpeed = newSpeed;
    strength = newStrength;
    intelligence = newIntelligence;
    defence = newDefence;
}

// Searches up the parents, so a collider on a child object still finds its character. The result
// is null for anything that is not one.
BaseControl* BaseControl::ControlOf(eng::Collider& other) {
    return other.gameObject().getComponentInParent<BaseControl>();
}

// Gives both characters new random headings with opposite mirroring. With this one at x 3 and the
// other at x 1, it gets awayFrom.x -1 and keeps its drawn angle, while the other gets 1 and has
// its angle negated.
void BaseControl::BumpApart(eng::Collider& other) {
    BaseControl* o = ControlOf(other);
    if (!o || o == this)
        return;
    const bool right = Position().x > o->Position().x;
    FindDirection(glm::vec3(right ? -1.0f : 1.0f, 0.0f, 0.0f));
    o->FindDirection(glm::vec3(right ? 1.0f : -1.0f, 0.0f, 0.0f));
}

void BaseControl::ShowEffect(Effect effect, glm::vec3 at) {
    ParticleControler* effects = The::particleControler.get();
    if (!effects)
        return;
    eng::GameObject* particle = effect == Effect::Friendly ? effects->collisionFriendly.get()
                                                           : effects->collisionEnemy.get();
    effects->ShowParticle(particle, at, 1.0f);
}

// Given in the character's local space, so the offset holds whichever way it faces. Without a hold
// point it is the character's own origin.
glm::vec3 BaseControl::BallHoldPoint() const {
    const eng::GameObject* point = ballStartPosition.get();
    return point ? transform().inverseTransformPoint(point->transform().position())
                 : glm::vec3(0.0f);
}

// ---- animation triggers ----

eng::Animator* BaseControl::Anim() {
    // Looked up on first use and cached, so triggers also work before awake has run.
    if (!animator)
        animator = gameObject().getComponentInChildren<eng::Animator>(true);
    return animator.get();
}

void BaseControl::Set(const char* trigger) {
    // Without an animator the trigger is dropped, and the character still moves.
    if (eng::Animator* a = Anim())
        a->setTrigger(trigger);
}

void BaseControl::Reset(const char* trigger) {
    if (eng::Animator* a = Anim())
        a->resetTrigger(trigger);
}

// Move calls this every frame, so it must be cheap to repeat. A character that has not been
// released falls back to idle, which keeps it from running on the spot.
void BaseControl::SetTriggerRun() {
    if (!canMove) {
        SetTriggerIdle();
        return;
    }
    kickStartTriggerSet = false;
    // Clears the opposite trigger first, so idle and run are not both pending.
    Reset("idle");
    Set("run");
}

void BaseControl::ResetTriggerRun() {
    kickStartTriggerSet = false;
    Reset("run");
}

void BaseControl::FreezeTriggerRun() {
    kickStartTriggerSet = false;
    Set("runFreeze");
}

void BaseControl::SetTriggerKickStart() {
    Reset("run");
    Reset("runFreeze");
    Set("kickStart");
    // Marks a wind-up in progress. The run, kick, idle, goal and pose methods clear it again.
    kickStartTriggerSet = true;
}

void BaseControl::SetTriggerKick() {
    kickStartTriggerSet = false;
    Set("kick");
}

void BaseControl::SetTriggerIdle() {
    kickStartTriggerSet = false;
    Reset("run");
    Set("idle");
}

void BaseControl::SetTriggerGoalIdle() {
    kickStartTriggerSet = false;
    Reset("run");
    // The index has to be in place before the goal trigger, which would otherwise pick its
    // animation from the old one.
    if (eng::Animator* a = Anim())
        a->setInteger("goal_index", eng::Random::range(1, 4));
    Set("goal");
}

void BaseControl::SetTriggerTackle() {
    Reset("run");
    Set("tackle");
}

// Clears pending run and idle triggers now and plays the state by name a frame later, so a
// leftover trigger does not pull the character out of its pose.
void BaseControl::StartPose(std::string state) {
    kickStartTriggerSet = false;
    Reset("run");
    Reset("idle");
    startCoroutine(PlayPoseLater(std::move(state)));
}

void BaseControl::SetTriggerDefeatIdle() {
    StartPose("DefeatIdle");
}

void BaseControl::SetTriggerVictorydle() {
    StartPose("Victory_" + std::to_string(eng::Random::range(1, 5)));
}

void BaseControl::SetTriggerBallIdle() {
    SetTriggerIdle();
}

// The name is taken by value because the coroutine resumes after the caller's string may be gone.
eng::Routine BaseControl::PlayPoseLater(std::string state) {
    co_await eng::NextFrame{};
    if (eng::Animator* a = Anim())
        a->play(state, 0, eng::Random::range(0.0f, 1.0f));
}

// ---- ring, glow, draw order ----

eng::math::Color BaseControl::Emission() const {
    const eng::Renderer* body = renderer.get();
    // Reads the first material only, whereas SetEmission writes to all of them. A blend therefore
    // starts from the first layer's colour and brings every layer to the same one.
    return body ? body->drawMaterial(0)->getColor(kEmission) : eng::math::Color::black();
}

void BaseControl::SetEmission(eng::math::Color color) {
    if (eng::Renderer* body = renderer.get()) {
        for (eng::Material* m : body->materials())
            m->setColor(kEmission, color);
    }
}

void BaseControl::ChangeCircleColor(eng::math::Color circleColor) {
    // Two fades at once would both write the ring's colour each frame, so the running one is
    // stopped first.
    stopCoroutine(circleColorChange);
    circleColorChange = startCoroutine(CircleColorRoutine(circleColor));
}

// Glow and blink share the emission colour, so both are stopped before either starts. The emission
// stays at the last value written; nothing is restored here.
void BaseControl::StopGlow() {
    stopCoroutine(emissionColorChange);
    stopCoroutine(blinkAnimation);
}

void BaseControl::HighlightPlayer(eng::math::Color circleColor, eng::math::Color emissionColor) {
    ChangeCircleColor(circleColor);
    StopGlow();
    emissionColorChange = startCoroutine(GlowRoutine(emissionColor));
}

void BaseControl::BlinkAnimation(eng::math::Color circleColor, eng::math::Color emissionColor) {
    ChangeCircleColor(circleColor);
    StopGlow();
    blinkAnimation = startCoroutine(BlinkRoutine(emissionColor));
}

// Blends from the ring's present colour each frame, not from a stored start, so the steps
// compound: halfway through, at t 0.5, one frame alone closes half of the remaining gap. Unscaled
// time lets it run while the game is slowed or paused.
eng::Routine BaseControl::CircleColorRoutine(eng::math::Color target) {
    float t = 0.0f;
    do {
        if (eng::SpriteRenderer* ring = circleRenderer.get())
            ring->color = eng::math::lerp(ring->color, target, eng::math::smooth01(t));
        t += eng::Time::unscaledDeltaTime();
        co_await eng::NextFrame{};
    } while (t < 1.0f);
    // Clears the handle so that it no longer refers to a finished routine.
    circleColorChange = {};
}

eng::Routine BaseControl::GlowRoutine(eng::math::Color target) {
    // The start colour is read once and then carried locally, so emission written by others during
    // the blend is overwritten.
    eng::math::Color current = Emission();
    float t = 0.0f;
    do {
        current = eng::math::lerp(current, target, eng::math::smooth01(t));
        t += eng::Time::unscaledDeltaTime();
        SetEmission(current);
        co_await eng::NextFrame{};
    } while (t < 1.0f);
    emissionColorChange = {};
}

eng::Routine BaseControl::BlinkRoutine(eng::math::Color blink) {
    // Captured once: a blink begun in the middle of a glow returns to that half-blended colour on
    // each cycle.
    const eng::math::Color start = Emission();
    // Has no end of its own and runs until StopGlow. Each half adds 2 to t per second, so going to
    // the blink colour and back takes about one second.
    for (;;) {
        for (float t = 0.0f; t < 1.0f;) {
            t += 2.0f * eng::Time::unscaledDeltaTime();
            SetEmission(eng::math::lerp(start, blink, t));
            co_await eng::NextFrame{};
        }
        for (float t = 0.0f; t < 1.0f;) {
            t += 2.0f * eng::Time::unscaledDeltaTime();
            SetEmission(eng::math::lerp(blink, start, t));
            co_await eng::NextFrame{};
        }
    }
}

// Body and ring get the same queue value, so they change draw order together.
void BaseControl::ChangeRenderQueue(int amount) {
    if (eng::Renderer* body = renderer.get()) {
        for (eng::Material* m : body->materials())
            m->renderQueue = amount;
    }
    if (eng::SpriteRenderer* ring = circleRenderer.get())
        ring->material()->renderQueue = amount;
}

// ---- skins ----

void BaseControl::WearShirt(const eng::Material* material, const eng::Texture* texture,
                            eng::math::Color color, bool withTexture) {
    eng::Renderer* body = renderer.get();
    if (!body || !material)
        return;
    // A private copy, so that this character's colour and texture do not spread to others wearing
    // the same skin.
    auto shirt = std::make_shared<eng::Material>(*material);
    // A skin without its own texture keeps the material's pattern instead of drawing white.
    if (withTexture && texture)
        shirt->mainTexture = texture;
    shirt->color = color;
    if (IsGoalkeeper()) {
        // The keeper keeps its own kit as the first material and wears the team shirt over it.
        if (body->materialList.empty())
            body->setSharedMaterial(body->drawMaterial(0));
        // Exactly two slots, kit then shirt, so changing shirts replaces the second layer instead
        // of stacking a third.
        body->materialList.resize(2);
        body->setMaterial(1, std::move(shirt));
    } else {
        body->materialList.resize(1);
        body->setMaterial(0, std::move(shirt));
    }
}

void BaseControl::SetSkin(const ShirtSkin& skin) {
    if (!skin.material)
        return;
    WearShirt(skin.material, skin.texture, skin.color, true);
    // The key is kept only for catalogue skins. The overloads that take a bare material clear it,
    // so the dump does not report a shirt no longer worn.
    shirtKey = skin.key;
}

void BaseControl::SetSkin(const eng::Material* newMaterial, eng::math::Color color) {
    if (!newMaterial)
        return;
    WearShirt(newMaterial, nullptr, color, false);
    shirtKey.clear();
}

void BaseControl::SetSkin(const eng::Material* newMaterial, const eng::Texture* texture,
                          eng::math::Color color) {
    if (!newMaterial)
        return;
    WearShirt(newMaterial, texture, color, true);
    shirtKey.clear();
}

void BaseControl::WearHat(const HatSkin& skin, bool clearWithoutMaterial) {
    // The mesh is replaced even when the skin has none, which takes the old hat off.
    if (eng::MeshFilter* filter = hatMeshFilter.get())
        filter->mesh = skin.mesh;
    if (eng::MeshRenderer* hat = hatMeshRenderer.get()) {
        if (skin.material) {
            auto material = std::make_shared<eng::Material>(*skin.material);
            if (skin.texture)
                material->mainTexture = skin.texture;
            hat->setMaterial(std::move(material));
        } else if (clearWithoutMaterial) {
            hat->setSharedMaterials({});
        }
    }
    hatKey = skin.key;
}

void BaseControl::SetHat(const HatSkin& skin) {
    WearHat(skin, true);
}

void BaseControl::SetHatSkin(const HatSkin& hatSkin) {
    // A skin without a material keeps the hat material the character already wears.
    WearHat(hatSkin, false);
}

void BaseControl::SetAsColliders() {
    if (eng::Collider* c = baseCollider.get())
        c->setIsTrigger(false);
}

// ---- state dump ----

nlohmann::json BaseControl::DumpJson() const {
    // Only reads state. The shirt and hat come out as null when their keys are empty, so a reader
    // can tell no key from a real one.
    return {
        {"name", gameObject().name},
        {"kind", Kind()},
        {"position", vec(Position())},
        {"direction", vec(direction)},
        {"currentState", StateName(currentState)},
        {"canMove", canMove},
        {"ableToMove", ableToMove},
        {"isSeen", isSeen()},
        {"speed", speed},
        {"stats",
         {{"initialSpeed", initialSpeed},
          {"speed", speed},
          {"strength", strength},
          {"intelligence", intelligence},
          {"defence", defence}}},
        {"ballRangeIncrease", ballRangeIncrease},
        {"reachedEnd", false},
        {"haveBall", haveBall},
        {"shirt", keyOrNull(shirtKey)},
        {"hat", keyOrNull(hatKey)},
    };
}

}  // namespace striker
