/*
 * Times an effect from the moment it is enabled and ends it when its lifetime is over, or when
 * Kill() is called. The clock and the particle list are the shared state: onEnable prepares both,
 * update advances the clock, and the remaining methods pass one action or setting on to each
 * listed system.
 */
#include "game/audio_fx/game_effect.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/audio_fx/object_pooling.h"

namespace striker {
namespace {

using G = GameEffect;

[[maybe_unused]] const bool creationTypes = eng::registerEnum<G::CreationType>(
    {{"Manual", G::CreationType::Manual}, {"ObjectPooling", G::CreationType::ObjectPooling}});
[[maybe_unused]] const bool collectTypes =
    eng::registerEnum<G::GarbageCollectType>({{"AfterTime", G::GarbageCollectType::AfterTime},
                                              {"Manually", G::GarbageCollectType::Manually}});
[[maybe_unused]] const bool registered = eng::reflect<G>("GameEffect")
                                             .field("creationType", &G::creationType)
                                             .field("garbageCollectType", &G::garbageCollectType)
                                             .field("lifetime", &G::lifetime)
                                             .field("useUnscaledTime", &G::useUnscaledTime)
                                             .field("particleSystems", &G::particleSystems);

}  // namespace

void GameEffect::onEnable() {
    // A pooled effect is enabled again for later plays, so each one has to start with a full
    // lifetime.
    time = 0.0f;
    // A list filled in beforehand is kept as it is. A gathered list also stays for later enables,
    // so particle systems added to the object afterwards are not picked up.
    if (particleSystems.empty()) {
        for (eng::ParticleSystem* ps :
             gameObject().getComponentsInChildren<eng::ParticleSystem>(true))
            particleSystems.emplace_back(ps);
    }
}

void GameEffect::update() {
    // With Manually the clock stands still and the effect lasts until someone calls Kill().
    if (garbageCollectType != GarbageCollectType::AfterTime)
        return;
    time += useUnscaledTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
    if (time >= lifetime)
        Kill();
}

// Falls back to switching the object off when the effect is not pooled, or when its pool or pooled
// reference is gone.
void GameEffect::Kill() {
    time = 0.0f;
    if (creationType == CreationType::ObjectPooling) {
        ObjectPooling* pool = ObjectPooling::Instance.get();
        if (pool && pooledObjectReference) {
            pool->ReturnObject(pooledObjectReference.get());
            // ReturnObject has already switched the pooled object off.
            return;
        }
    }
    gameObject().setActive(false);
}

void GameEffect::PlayAllParticleSystems() {
    for (auto& ps : particleSystems) {
        // A listed system may have been destroyed since the list was made; its reference then
        // tests false and is skipped, here and in the methods below.
        if (ps)
            ps->play();
    }
}

void GameEffect::StopAllParticleSystems() {
    for (auto& ps : particleSystems) {
        if (ps)
            ps->stop();
    }
}

void GameEffect::SetParticleColor(const eng::math::Color& color) {
    for (auto& ps : particleSystems) {
        if (ps)
            ps->startColor = color;
    }
}

void GameEffect::SetParticleMaterial(const eng::Material* material) {
    for (auto& ps : particleSystems) {
        if (ps)
            ps->setSharedMaterial(material);
    }
}

// The plane is passed on as given, null included.
void GameEffect::SetParticleCollisionPlane(eng::Transform* plane) {
    for (auto& ps : particleSystems) {
        if (ps)
            ps->setCollisionPlane(plane);
    }
}

}  // namespace striker
