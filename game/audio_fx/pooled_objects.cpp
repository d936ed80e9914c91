/*
 * Implements what pooled objects do when they are created, handed out and taken back. OnCreate
 * adds the component that the later calls rely on and leaves the object switched off; Initialize
 * fills it from a settings record and switches it on if the record says so; OnReturn clears what
 * the next use must not inherit. A sound hands itself back from update when its clip has ended,
 * while an effect passes its lifetime and particle systems to its GameEffect, which holds a
 * reference to the pooled object.
 */
#include "game/audio_fx/pooled_objects.h"

#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/audio_fx/game_effect.h"
#include "game/audio_fx/object_pooling.h"

namespace striker {

void PooledObject::OnCreate() {
    gameObject().setActive(false);
}

void PooledObject::Initialize(const PooledObjectSettings& settings) {
    Place(settings);
}

void PooledObject::Place(const PooledObjectSettings& settings) {
    // The position is set before the switch so that the object comes on already in place.
    transform().setPosition(settings.position);
    gameObject().setActive(settings.enabled);
}

void AudioPooledObject::OnCreate() {
    gameSound = gameObject().addComponent<GameSound>();
    PooledObject::OnCreate();
}

void AudioPooledObject::Initialize(const PooledObjectSettings& settings) {
    // The pointer form of dynamic_cast gives null for a record of another kind, so a wrong one is
    // refused before anything has been changed.
    const auto* audio = dynamic_cast<const PooledObjectAudioSettings*>(&settings);
    if (!audio) {
        eng::log::error("Audio settings got invalid settings");
        return;
    }
    eng::AudioSource* source = gameSound ? gameSound->audioSource : nullptr;
    if (!source)
        return;
    // Callers may have changed the hearing distances of the last sound this object played.
    source->minDistance = 1.0f;
    source->maxDistance = 500.0f;
    source->spatialBlend = audio->spatialBlend;
    source->loop = audio->loop;
    // Kept for update, which must not hand a looping sound back by itself.
    loop_ = audio->loop;
    Place(settings);
    gameSound->Initialize(audio->sound);
    // A record with enabled false, or a parent that is switched off, leaves the sound set up but
    // not started.
    if (gameObject().activeInHierarchy())
        source->play();
}

void AudioPooledObject::update() {
    // Back to the pool once the clip has played out; the clip's time runs at the playback pitch,
    // so slowed impacts stay out for their stretched length.
    if (!loop_ && gameSound && !gameSound->IsPlaying()) {
        if (ObjectPooling* pool = ObjectPooling::Instance.get())
            pool->ReturnObject(this);
    }
}

void AudioPooledObject::OnReturn() {
    if (!gameSound || !gameSound->audioSource)
        return;
    gameSound->audioSource->stop();
    gameSound->audioSource->clip = nullptr;
    gameSound->attachedToTransform = nullptr;
}

void GameEffectPooledObject::OnCreate() {
    gameEffect = gameObject().addComponent<GameEffect>();
    gameEffect->creationType = GameEffect::CreationType::ObjectPooling;
    gameEffect->garbageCollectType = GameEffect::GarbageCollectType::AfterTime;
    gameEffect->pooledObjectReference = this;
    PooledObject::OnCreate();
}

void GameEffectPooledObject::Initialize(const PooledObjectSettings& settings) {
    const auto* fx = dynamic_cast<const PooledObjectGameEffectSettings*>(&settings);
    if (!fx) {
        eng::log::error("Incorrect type of settings in Pooled Game Effect!");
        return;
    }
    // These are defaults: ShowEffect replaces them when the copy has a GameEffect of its own. A
    // record with lifetime 1 showing an effect with lifetime 3 runs for 3.
    gameEffect->lifetime = fx->lifetime;
    gameEffect->useUnscaledTime = fx->useUnscaledTime;
    // The pooled object is reset before its child is placed, since moving a parent later would
    // carry the child away from fx.position.
    transform().setPosition(glm::vec3(0.0f));
    transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (fx->effect)
        ShowEffect(*fx);
    else
        ShowSystems(*fx);
    gameObject().setActive(settings.enabled);
}

void GameEffectPooledObject::ShowEffect(const PooledObjectGameEffectSettings& fx) {
    eng::GameObject* clone = tempEffect.get();
    // The template alone is not enough: if the copy has been destroyed in the meantime, clone is
    // null and a new one is made.
    if (clone && tempTemplate_ == fx.effect) {
        // The same effect as last time: its copy and its list of systems serve again.
        clone->transform().setPositionAndRotation(fx.position, fx.rotation);
    } else {
        if (clone)
            eng::destroy(clone);
        clone = eng::instantiate(fx.effect, fx.position, fx.rotation, &transform());
        tempEffect = clone;
        tempTemplate_ = fx.effect;
        gameEffect->particleSystems.clear();
        // With tempEffect null and the list empty, the next use tries to clone again.
        if (!clone)
            return;
        for (eng::ParticleSystem* ps : clone->getComponentsInChildren<eng::ParticleSystem>(true))
            gameEffect->particleSystems.emplace_back(ps);
    }
    // The pooled object counts the lifetime; the copy's own timer stays out of it.
    if (GameEffect* own = clone->getComponent<GameEffect>()) {
        gameEffect->lifetime = own->lifetime;
        gameEffect->useUnscaledTime = own->useUnscaledTime;
        own->setEnabled(false);
    }
    // OnReturn switched a kept copy off, so it has to be switched on again here.
    clone->setActive(true);
}

void GameEffectPooledObject::ShowSystems(const PooledObjectGameEffectSettings& fx) {
    if (eng::GameObject* clone = tempEffect.get())
        eng::destroy(clone);
    tempEffect = nullptr;
    // Forgetting the template together with its copy makes the next ShowEffect clone afresh and
    // rebuild the list of systems.
    tempTemplate_ = {};
    gameEffect->particleSystems.clear();
    for (const eng::Prefab& p : fx.particleSystems) {
        eng::GameObject* system = eng::instantiate(p, fx.position, fx.rotation, &transform());
        if (!system)
            continue;
        // systems_ holds the cloned roots for OnReturn to destroy, while the GameEffect gets every
        // particle system found in them.
        systems_.emplace_back(system);
        for (eng::ParticleSystem* ps : system->getComponentsInChildren<eng::ParticleSystem>(true))
            gameEffect->particleSystems.emplace_back(ps);
    }
}

void GameEffectPooledObject::OnReturn() {
    // The effect copy is only switched off, ready for reuse by ShowEffect; the separately cloned
    // systems below are destroyed because ShowSystems makes new ones each time.
    if (eng::GameObject* clone = tempEffect.get())
        clone->setActive(false);
    for (auto& system : systems_) {
        if (eng::GameObject* go = system.get())
            eng::destroy(go);
    }
    systems_.clear();
    if (ObjectPooling* pool = ObjectPooling::Instance.get()) {
        if (eng::GameObject* holder = pool->EffectHolder())
            transform().setParent(&holder->transform(), false);
    }
}

}  // namespace striker
