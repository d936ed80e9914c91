/*
 * Carries the ball through its states: held at a player's feet, shot, braking to a stop, or caught
 * by the keeper. SetBall freezes the body under its holder, AddForce frees it with constraints
 * that suit an arc or a ground shot, and StopBall raises a flag that makes update call Brake each
 * frame until the ball rests. A catch makes the body kinematic and leaves the movement to a
 * coroutine. The body's constraints are shared by all these paths, so the order of calls decides
 * whether the ball can move. Collision callbacks track ground contact separately.
 */
#include "game/actors/ball_controller.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/ball_effects.h"
#include "game/actors/ball_shadow_controller.h"
#include "game/actors/base_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/actors/striker_ui.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/util/vibration.h"

namespace striker {
namespace {
using B = BallController;
// Only the side effect of the initializer matters: it registers the fields by name during static
// initialization.
[[maybe_unused]] const bool registered = eng::reflect<B>("BallController")
                                             .field("rigidbody", &B::rigidbody)
                                             .field("startSpeedDecrease", &B::startSpeedDecrease)
                                             .field("maxSpeedDecreased", &B::maxSpeedDecreased)
                                             .field("speedDecrease", &B::speedDecrease)
                                             .field("meshRenderer", &B::meshRenderer)
                                             .field("meshFilter", &B::meshFilter)
                                             .field("collider", &B::collider);

nlohmann::json Vec(glm::vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json Name(const BaseControl* c) {
    return c ? nlohmann::json(c->name()) : nlohmann::json(nullptr);
}

// The comma expression runs addSection at static initialization and yields true. The ball is
// looked up when the section is dumped, so a scene without one gives null.
[[maybe_unused]] const bool dumped = (eng::stateDump::addSection("ball",
                                                                 [] {
                                                                     const BallController* ball =
                                                                         The::BallController.get();
                                                                     if (!ball)
                                                                         return nlohmann::json();
                                                                     return ball->Dump();
                                                                 }),
                                      true);

// Fraction of a per-second rate over one frame, never past the target.
float Fraction(float rate, float dt) {
    return std::clamp(rate * dt, 0.0f, 1.0f);
}
}  // namespace

// References that are already set are kept; only the missing ones are looked up on the object.
void BallController::awake() {
    The::BallController = this;
    if (!rigidbody)
        rigidbody = getComponent<eng::Rigidbody>();
    if (!collider)
        collider = getComponent<eng::SphereCollider>();
    if (!meshRenderer)
        meshRenderer = gameObject().getComponentInChildren<eng::MeshRenderer>(true);
    if (rigidbody) {
        rigidbody->setMaxAngularVelocity(20.0f);
        // Drag would bend the flight away from the drag-free arc the aim line predicts.
        rigidbody->setDrag(0.0f);
    }
    if (ResourceManager* resources = The::resourceManager.get()) {
        if (resources->ballShadow) {
            if (eng::GameObject* shadow = eng::instantiate(resources->ballShadow))
                ballShadow = shadow->getComponent<BallShadowController>();
        }
    }
    if (ballShadow)
        ballShadow->target = &gameObject();
    // Comes last so that WearBallSkin receives a ball whose renderer has already been looked up.
    SetSkin();
}

void BallController::start() {
    // Gravity is decided once, here. Later shots and resets in this class change constraints and
    // velocity but leave this switch alone.
    if (rigidbody)
        rigidbody->setUseGravity(GravityOn());
}

// The shadow was instantiated as an object of its own in awake and is not parented to the ball
// there, so it has to be destroyed explicitly.
void BallController::onDestroy() {
    if (ballShadow)
        eng::destroy(&ballShadow->gameObject());
}

// Works with parts missing: no body gives zero velocity, no gravity and constraints 0, and an
// absent holder or controller becomes null. The holder is the transform parent, which can differ
// from striker.
nlohmann::json BallController::Dump() const {
    const eng::Rigidbody* body = rigidbody.get();
    const eng::Transform* holder = transform().parent();
    return {{"position", Vec(transform().position())},
            {"velocity", Vec(GetVelocity())},
            {"rolling", rolling},
            {"stopBall", stopBall},
            {"holder", holder ? nlohmann::json(holder->gameObject().name) : nlohmann::json()},
            {"striker", Name(striker.get())},
            {"previousController", Name(previousController.get())},
            {"skin", skinKey_},
            {"gravity", body && body->useGravity()},
            {"constraints", body ? static_cast<int>(body->constraints()) : 0}};
}

// The arc tutorial needs gravity even when there is no GameLogic to ask.
bool BallController::GravityOn() const {
    const GameLogic* logic = The::GameLogic.get();
    return (logic && logic->IsArcShooting()) || Var::saveData.match == Var::ARC_TUTORIAL;
}

void BallController::SetSkin() {
    skinKey_ = WearBallSkin(*this);
}

void BallController::ChangeRenderQueue(int amount) {
    if (meshRenderer) {
        if (eng::Material* m = meshRenderer->material())
            m->renderQueue = amount;
    }
}

void BallController::SetBall(eng::GameObject* parent, glm::vec3 position, BaseControl* control) {
    previousController = control;
    striker = control;
    eng::Transform& t = transform();
    // The parent is set first because the rotation and position below are local to it. With a null
    // parent they are relative to the scene root.
    t.setParent(parent ? &parent->transform() : nullptr, false);
    if (rigidbody) {
        rigidbody->setVelocity(glm::vec3(0.0f));
        rigidbody->setAngularVelocity(glm::vec3(0.0f));
        rigidbody->setConstraints(kFrozen);
    }
    t.setLocalRotation(glm::identity<glm::quat>());
    t.setLocalPosition(position);
    rolling = false;
}

// Undoes StopBall by clearing the flag and lowering the angular drag from 3 to 0.05, then puts the
// ball at the start block's feet. Without a player or start block the ball stays where it is.
void BallController::ResetBall() {
    stopBall = false;
    if (rigidbody)
        rigidbody->setAngularDrag(0.05f);
    PlayerControl* player = The::PlayerControl.get();
    BaseControl* holder = player ? static_cast<BaseControl*>(player->startBlock.get()) : nullptr;
    if (!holder)
        return;
    eng::GameObject* feet = holder->ballStartPosition.get();
    SetBall(&holder->gameObject(), feet ? feet->transform().localPosition() : glm::vec3(0.0f),
            holder);
}

void BallController::SetBallOnGoalKeeperCatch(BaseControl* control) {
    previousController = control;
    striker = control;
    if (rigidbody) {
        rigidbody->setVelocity(glm::vec3(0.0f));
        rigidbody->setAngularVelocity(glm::vec3(0.0f));
        // Kinematic from here on, so the physics step does not fight the positions CatchGlide
        // writes.
        rigidbody->setIsKinematic(true);
    }
    transform().setLocalRotation(glm::identity<glm::quat>());
    rolling = false;
    startCoroutine(CatchGlide(control));
}

// Blends from the fixed starting point to the keeper's current feet, so the ball follows a keeper
// who keeps moving: at half of kCatchGlideTime it is halfway to wherever the feet are then. The
// reference is checked after every wait because the keeper may be destroyed meanwhile; the glide
// then ends early and the body is still frozen.
eng::Routine BallController::CatchGlide(eng::Ref<BaseControl> keeper) {
    const glm::vec3 from = transform().position();
    float elapsed = 0.0f;
    while (elapsed < kCatchGlideTime) {
        co_await eng::NextFrame{};
        elapsed += eng::Time::deltaTime();
        BaseControl* k = keeper.get();
        if (!k)
            break;
        eng::GameObject* feet = k->ballStartPosition.get();
        const glm::vec3 at = feet ? feet->transform().position() : k->transform().position();
        const glm::vec3 target(at.x, 0.5f, at.z);
        transform().setPosition(glm::mix(from, target, std::min(elapsed / kCatchGlideTime, 1.0f)));
    }
    if (rigidbody)
        rigidbody->setConstraints(kFrozen);
}

// The constraints are replaced before the force is added, since a ball placed by SetBall is frozen
// and would not move. An arc shot takes direction in the ball's own axes, a ground shot in world
// axes. The torque about the right axis adds spin in proportion to chargePower, up to the limit
// set in awake.
void BallController::AddForce(glm::vec3 direction, eng::ForceMode mode, float chargePower) {
    rolling = true;
    GameLogic* logic = The::GameLogic.get();
    if (logic)
        logic->SetPhase(Phase::Roll);
    if (!rigidbody)
        return;
    if (logic && logic->IsArcShooting()) {
        rigidbody->setConstraints(kFree);
        rigidbody->addRelativeForce(direction, mode);
    } else {
        rigidbody->setConstraints(kGround);
        rigidbody->addForce(direction, mode);
    }
    rigidbody->addTorque(transform().right() * chargePower * 4.0f, mode);
    HideIndicators();
}

// Only prepares the braking; Brake does the work from update. Resetting speedDecrease makes each
// stop begin gently instead of with the rate the previous one reached.
void BallController::StopBall() {
    if (rigidbody)
        rigidbody->setAngularDrag(3.0f);
    stopBall = true;
    speedDecrease = startSpeedDecrease;
}

// The ball keeps its speed for the current frame; braking is set up on the next one.
void BallController::StopBallOnGoal() {
    startCoroutine(StopBallNextFrame());
    Vibration::ImpactPulse(Vibration::Impact::Heavy);
}

eng::Routine BallController::StopBallNextFrame() {
    co_await eng::NextFrame{};
    StopBall();
}

// Straight-line prediction without gravity. The argument is multiplied by the frame time, so it
// counts frames: at speed 10 and a 0.02 s frame, 5 gives a point 1 unit ahead.
glm::vec3 BallController::NextPointAfterTime(float time) const {
    return transform().position() + GetVelocity() * time * eng::Time::deltaTime();
}

glm::vec3 BallController::GetVelocity() const {
    return rigidbody ? rigidbody->velocity() : glm::vec3(0.0f);
}

float BallController::GetBallMass() const {
    return rigidbody ? rigidbody->mass() : 1.0f;
}

// The stored coroutine handle doubles as the running flag, so repeated calls do not stack a second
// spin.
void BallController::RotateWhenRunning() {
    if (rotateWhenRunningCoroutine)
        return;
    if (rigidbody)
        rigidbody->setConstraints(kSpin);
    rotateWhenRunningCoroutine = startCoroutine(RotateWhenRunningRoutine());
}

// Has no end of its own and runs until StopRotateWhenRunning stops it. One turn takes a second of
// game time, or 6 degrees a frame at 60 frames a second.
eng::Routine BallController::RotateWhenRunningRoutine() {
    for (;;) {
        eng::Transform& t = transform();
        t.setLocalRotation(t.localRotation() *
                           glm::angleAxis(glm::radians(360.0f * eng::Time::deltaTime()),
                                          glm::vec3(1.0f, 0.0f, 0.0f)));
        co_await eng::NextFrame{};
    }
}

// Freezes the body only if the spin was running, so a call at another time leaves a moving ball
// alone. With the spin running it has to come before AddForce, or it would freeze the ball just
// released.
void BallController::StopRotateWhenRunning() {
    if (rotateWhenRunningCoroutine) {
        if (rigidbody)
            rigidbody->setConstraints(kFrozen);
        stopCoroutine(rotateWhenRunningCoroutine);
    }
    rotateWhenRunningCoroutine = {};
}

void BallController::update() {
    if (stopBall)
        Brake();
}

void BallController::Brake() {
    if (!rigidbody) {
        stopBall = false;
        return;
    }
    // The engine caps the unscaled frame time, and each fraction is clamped, so a long frame
    // stops the ball at most; it never reverses or speeds it up.
    const float dt = eng::Time::unscaledDeltaTime();
    // The braking rate itself climbs slowly towards maxSpeedDecreased, so the ball loses speed
    // ever faster. At a rate of 3 and a 0.02 s frame, the next lines take 6 percent off the
    // velocity.
    speedDecrease += (maxSpeedDecreased - speedDecrease) * Fraction(0.2f, dt);
    glm::vec3 v = rigidbody->velocity();
    v -= v * Fraction(speedDecrease, dt);
    // The contact solver leaves a ball on the ground a trace of speed every step, so "stopped"
    // is a crawl no one can see (a millimetre a second), not the smallest float.
    constexpr float eps = 1e-3f;
    if (std::abs(v.x) <= eps && std::abs(v.z) <= eps) {
        rigidbody->setVelocity(glm::vec3(0.0f));
        rigidbody->setAngularVelocity(glm::vec3(0.0f));
        rigidbody->sleep();
        stopBall = false;
        return;
    }
    rigidbody->setVelocity(v);
}

void BallController::onCollisionEnter(const eng::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Field"))
        return;
    // onGround is raised in onCollisionStay, not here, so at this point it still tells whether the
    // ball was in the air. That limits the dust to real landings; the trace is written only for a
    // ball that has been shot.
    if (!onGround) {
        const glm::vec3 at = transform().position();
        ShowLandingDust(at);
        if (rolling)
            eng::trace::write("balllanding", {{"pos", Vec(at)}});
    }
}

void BallController::onCollisionStay(const eng::Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Field"))
        onGround = true;
}

// Leaving one Field collider clears the flag even while another is touched; the next
// onCollisionStay sets it again.
void BallController::onCollisionExit(const eng::Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Field"))
        onGround = false;
}

}  // namespace striker
