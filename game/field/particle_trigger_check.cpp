/*
 * Shows the goal effect where the ball enters this trigger, and then stays silent for as long as
 * `played` remains set.
 */
#include "game/field/particle_trigger_check.h"

#include "engine/assets/reflect.h"
#include "engine/physics/collider.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/the.h"

namespace striker {
namespace {
using P = ParticleTriggerCheck;
[[maybe_unused]] const bool registered = eng::reflect<P>("ParticleTriggerCheck")
                                             .field("shoudPlay", &P::shoudPlay)
                                             .field("played", &P::played);
}  // namespace

void ParticleTriggerCheck::onTriggerEnter(eng::Collider& other) {
    if (!shoudPlay || played || !other.gameObject().compareTag("Ball"))
        return;
    // Set before the controller is looked up, so the first ball uses up the effect even when there
    // is no ParticleControler to show it.
    played = true;
    if (ParticleControler* particles = The::particleControler.get())
        particles->ShowParticle(particles->goalCollision,
                                other.closestPoint(transform().position()));
}

}  // namespace striker
