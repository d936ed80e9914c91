/*
 * Keeps idle objects of several types in one list, hands out the first one of the wanted type and
 * makes a new one when none is left. The getters run Warm(), then Take(), then Initialize(), so
 * they also work before start() has run. ReturnObject switches an object off and puts it back in
 * the list, and the delayed form does the same from a coroutine.
 */
#include "game/audio_fx/object_pooling.h"

#include <algorithm>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<ObjectPooling>("ObjectPooling").field("audioMixer", &ObjectPooling::audioMixer);
}

void ObjectPooling::awake() {
    if (ObjectPooling* kept = Instance.get(); kept && kept != this) {
        // The pool of an earlier scene load carries on with its warmed objects.
        eng::destroy(&gameObject());
        // Leaving here keeps Instance on the earlier pool and lets this one go with its scene.
        return;
    }
    Instance = this;
    eng::World::instance().dontDestroyOnLoad(&gameObject());
}

void ObjectPooling::start() {
    Warm();
}

void ObjectPooling::Warm() {
    if (warm_)
        return;
    // start() and the getters call this too, and whichever comes first does the work.
    warm_ = true;
    eng::World& world = eng::World::instance();
    basicObjects_ = world.create("BasicObjects", &transform());
    audioObjects_ = world.create("AudioObjects", &transform());
    effectObjects_ = world.create("EffectObjects", &transform());
    // Room for 120 entries: the 60 made here and as many again before the list has to grow.
    availableObjects.reserve(4 * AMOUNT_OF_PRECREATED_OBJECTS);
    // The new objects are held aside until all are made. Put straight into availableObjects, the
    // first would be found by the next Take, and the loop would keep getting that same object.
    std::vector<PooledObject*> made;
    for (int i = 0; i < AMOUNT_OF_PRECREATED_OBJECTS; ++i)
        made.push_back(Take<AudioPooledObject>(AUDIO_OBJECT_NAME, audioObjects_.get()));
    for (int i = 0; i < AMOUNT_OF_PRECREATED_OBJECTS; ++i)
        made.push_back(Take<GameEffectPooledObject>(EFFECT_OBJECT_NAME, effectObjects_.get()));
    for (PooledObject* object : made)
        availableObjects.emplace_back(object);
}

template <class T>
T* ObjectPooling::Take(const char* name, eng::GameObject* holder) {
    for (auto it = availableObjects.begin(); it != availableObjects.end();) {
        PooledObject* idle = it->get();
        if (!idle) {
            // erase gives the entry after the removed one, so the loop continues without
            // advancing.
            it = availableObjects.erase(it);  // removed by someone else
            continue;
        }
        // The list mixes types, so the cast picks out the fitting ones; idle objects of other
        // types stay where they are.
        if (T* match = dynamic_cast<T*>(idle)) {
            availableObjects.erase(it);
            return match;
        }
        ++it;
    }
    // If the holder is gone, the object is placed directly under the pool.
    eng::GameObject* go =
        eng::World::instance().create(name, holder ? &holder->transform() : &transform());
    T* object = go->addComponent<T>();
    // Runs once in an object's life; a reused object goes straight to Initialize.
    object->OnCreate();
    ++created_;
    return object;
}

BasicPooledObject* ObjectPooling::GetBasicObject(const PooledObjectSettings& settings) {
    Warm();
    BasicPooledObject* object = Take<BasicPooledObject>(BASIC_OBJECT_NAME, basicObjects_.get());
    object->Initialize(settings);
    return object;
}

// The settings are taken by value, so the mixer group can be replaced here without changing the
// caller's copy. Whatever group the caller set is overwritten.
AudioPooledObject* ObjectPooling::GetAudioObject(PooledObjectAudioSettings settings) {
    Warm();
    settings.sound.mixerGroup = audioMixer;
    AudioPooledObject* object = Take<AudioPooledObject>(AUDIO_OBJECT_NAME, audioObjects_.get());
    object->Initialize(settings);
    return object;
}

GameEffectPooledObject* ObjectPooling::GetEffectObject(
    const PooledObjectGameEffectSettings& settings) {
    Warm();
    GameEffectPooledObject* object =
        Take<GameEffectPooledObject>(EFFECT_OBJECT_NAME, effectObjects_.get());
    object->Initialize(settings);
    return object;
}

// Fields not set here keep the defaults of the settings type.
GameEffectPooledObject* ObjectPooling::GetEffectObject(const eng::Prefab& effect,
                                                       glm::vec3 position,
                                                       const glm::quat& rotation) {
    PooledObjectGameEffectSettings settings;
    settings.effect = effect;
    settings.position = position;
    settings.rotation = rotation;
    return GetEffectObject(settings);
}

void ObjectPooling::ReturnObject(PooledObject* object) {
    if (!object)
        return;
    // Returning an object twice must not list it twice, or two later requests could be given the
    // same object. The search covers the whole idle list.
    const bool idle = std::any_of(availableObjects.begin(), availableObjects.end(),
                                  [object](const auto& ref) { return ref.get() == object; });
    if (idle)
        return;
    // The object is already inactive when OnReturn runs, and it is listed only after that.
    object->gameObject().setActive(false);
    object->OnReturn();
    availableObjects.emplace_back(object);
}

void ObjectPooling::ReturnObject(PooledObject* object, float delay, bool unscaledTime) {
    // A delay of zero or less returns the object within this call, without a coroutine.
    if (delay <= 0.0f) {
        ReturnObject(object);
        return;
    }
    startCoroutine(ReturnLater(object, delay, unscaledTime));
}

// Holds a reference and not a plain pointer: if the object is destroyed during the wait, get()
// gives null and ReturnObject ignores it.
eng::Routine ObjectPooling::ReturnLater(eng::Ref<PooledObject> object, float delay,
                                        bool unscaledTime) {
    // Real seconds keep running while the game is slowed or paused; scaled seconds stretch with
    // it.
    if (unscaledTime)
        co_await eng::WaitForSecondsRealtime{delay};
    else
        co_await eng::WaitForSeconds{delay};
    ReturnObject(object.get());
}

}  // namespace striker
