/*
 * Moves and spins a goal target and lets the ball collect it. The travel itself is done by the
 * shared waypoint functions, which work directly on this component's fields through Leg(). start()
 * measures the first leg, which update() then advances frame by frame.
 */
#include "game/field/target.h"

#include "engine/assets/reflect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/field/field_feedback.h"

namespace striker {
namespace {
using T = Target;
[[maybe_unused]] const bool registered = eng::reflect<T>("Target")
                                             .field("moveIndex", &T::moveIndex)
                                             .field("rotateSpeed", &T::rotateSpeed)
                                             .field("moveSpeed", &T::moveSpeed)
                                             .field("isMoving", &T::isMoving)
                                             .field("setOnMovePos", &T::setOnMovePos)
                                             .field("movePositions", &T::movePositions)
                                             .field("shadow", &T::shadow);
// Shadows lie just above the grass.
constexpr float kShadowHeight = 0.01f;
constexpr float kDestroyEffectSeconds = 3.0f;
}  // namespace

// Binds references to this component's own fields, so the waypoint functions update them in place;
// the result must not outlive the component.
field::Leg Target::Leg() {
    return {moveIndex, moveLerp, startPos, dist, endSpeed};
}

void Target::start() {
    // Placement moves moveIndex on by one, so it must come before SetStartPos. With moveIndex 0
    // and three waypoints, the target jumps to waypoint 0 and its first leg leads to waypoint 1.
    if (setOnMovePos)
        field::PlaceOnWaypoint(transform(), movePositions, Leg());
    SetStartPos();
    moveLerp = 0.0f;
}

void Target::SetStartPos() {
    field::SetStartPos(transform(), movePositions, Leg(), moveSpeed);
}

void Target::update() {
    Move();
    Rotate();
}

void Target::Move() {
    if (isMoving)
        field::Move(transform(), movePositions, Leg(), moveSpeed, eng::Time::deltaTime());
    // Only x and z are copied, so the shadow stays on the ground while the target rises or falls.
    if (eng::GameObject* s = shadow.get()) {
        const glm::vec3 p = transform().position();
        s->transform().setPosition(glm::vec3(p.x, kShadowHeight, p.z));
    }
}

void Target::Rotate() {
    transform().rotate(glm::vec3(0.0f, 0.0f, rotateSpeed * eng::Time::deltaTime()), false);
}

void Target::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Ball"))
        return;
    GameLogic* logic = The::GameLogic.get();
    // The flag is shared through GameLogic, so once one target is collected, others ignore the
    // ball until it is cleared. Without a GameLogic nothing is collected.
    if (!logic || logic->targetCollected)
        return;
    logic->targetCollected = true;
    logic->targetsHitInStage += 1;
    hit = true;
    field::Play(field::Clip::Bounds);
    if (ParticleControler* particles = The::particleControler.get())
        particles->ShowParticle(particles->targetDestroyEffect.get(), transform().position(),
                                kDestroyEffectSeconds);
    // The shadow is a separate reference and need not be a child of the target, so it is removed
    // explicitly.
    if (eng::GameObject* s = shadow.get())
        eng::World::instance().destroy(s);
    eng::World::instance().destroy(&gameObject());
}

}  // namespace striker
