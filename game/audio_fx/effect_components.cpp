/*
 * Small independent behaviours for effects and props, registered together so scene data can set
 * their fields. The ball trigger fires a single time, the timer removes its object, the animation
 * starters share one start() and differ in the state and range given to their constructors, and
 * the spinner turns its object on each update.
 */
#include "game/audio_fx/effect_components.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/audio_fx/cosmetic_random.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/the.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered = [] {
    eng::reflect<ParticleTriggerCheck>("ParticleTriggerCheck")
        .field("shoudPlay", &ParticleTriggerCheck::shoudPlay)
        .field("played", &ParticleTriggerCheck::played);
    eng::reflect<DestroyAfterTime>("DestroyAfterTime")
        .field("time", &DestroyAfterTime::time)
        .field("useUnscaledTime", &DestroyAfterTime::useUnscaledTime);
    eng::reflect<AnimRandomStart>("AnimRandomStart")
        .field<eng::Ref<eng::Animator>>("anim", &AnimRandomStart::anim);
    eng::reflect<AnimRandomStartCoin>("AnimRandomStartCoin")
        .field<eng::Ref<eng::Animator>>("anim", &AnimRandomStartCoin::anim);
    eng::reflect<AnimTemp>("AnimTemp").field<eng::Ref<eng::Animator>>("anim", &AnimTemp::anim);
    eng::reflect<ObjectRotation>("ObjectRotation")
        .field("xAngle", &ObjectRotation::xAngle)
        .field("yAngle", &ObjectRotation::yAngle)
        .field("zAngle", &ObjectRotation::zAngle);
    return true;
}();

}  // namespace

void ParticleTriggerCheck::onTriggerEnter(eng::Collider& other) {
    if (!shoudPlay || played || !other.gameObject().compareTag("Ball"))
        return;
    // Set before the controller is looked up, so the one showing counts as used even in a scene
    // without a particle controller.
    played = true;
    if (ParticleControler* particles = The::particleControler.get())
        particles->ShowParticle(particles->goalCollision,
                                other.closestPoint(transform().position()));
}

void DestroyAfterTime::update() {
    elapsed_ += useUnscaledTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    // The test is strict, so with a time of 1 the object is still there at exactly 1 second and
    // goes on the next update that passes it.
    if (elapsed_ > time)
        eng::destroy(&gameObject());
}

void RandomStartAnimation::start() {
    // The draw comes from the cosmetic generator. AnimRandomStart, for example, begins somewhere
    // between 0 and 0.6.
    if (eng::Animator* a = anim.get())
        a->play(state_, 0, cosmetic::range(from_, to_));
}

// The angles are added per update with no time factor: a yAngle of 2 adds up to 120 over 60
// updates.
void ObjectRotation::update() {
    transform().rotate({xAngle, yAngle, zAngle});
}

}  // namespace striker
