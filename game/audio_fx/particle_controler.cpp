#include "game/audio_fx/particle_controler.h"

#include "engine/assets/reflect.h"
#include "game/core/the.h"

namespace striker {
namespace {
using P = ParticleControler;
[[maybe_unused]] const bool registered = eng::reflect<P>("ParticleControler")
                                             .field("collisionLight", &P::collisionLight)
                                             .field("goalCollision", &P::goalCollision)
                                             .field("targetDestroyEffect", &P::targetDestroyEffect);
}  // namespace

void ParticleControler::awake() {
    The::particleControler = this;
}

void ParticleControler::ShowParticle(const eng::Ref<eng::GameObject>& particle,
                                     glm::vec3 position) {
    eng::GameObject* effect = particle.get();
    if (!effect)
        return;
    effect->transform().setPosition(position);
    effect->setActive(true);
}

void ParticleControler::ShowParticle(const eng::Ref<eng::GameObject>& particle, glm::vec3 position,
                                     float waitTime) {
    ShowParticle(particle, position);
    if (particle)
        startCoroutine(SwitchOffLater(particle, waitTime));
}

eng::Routine ParticleControler::SwitchOffLater(eng::Ref<eng::GameObject> particle, float waitTime) {
    co_await eng::WaitForSecondsRealtime{waitTime};
    if (eng::GameObject* effect = particle.get())
        effect->setActive(false);
}

}  // namespace striker
