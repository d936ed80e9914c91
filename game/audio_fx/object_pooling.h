#pragma once
// The pool of reusable sound and effect objects. The first pool of the process stays across scene
// loads, so objects made once serve every later play; a pool in a later scene load gives way to it.
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio_fx/pooled_objects.h"

namespace striker {

class ObjectPooling : public eng::Component {
  public:
    static constexpr const char* EFFECT_OBJECT_NAME = "EffectObject";
    static constexpr const char* AUDIO_OBJECT_NAME = "AudioObject";
    static constexpr const char* BASIC_OBJECT_NAME = "PooledObject";
    static constexpr int AMOUNT_OF_PRECREATED_OBJECTS = 30;

    static inline eng::Ref<ObjectPooling> Instance;

    std::string audioMixer = "Sound";
    std::vector<eng::Ref<PooledObject>> availableObjects;

    BasicPooledObject* GetBasicObject(const PooledObjectSettings& settings);
    AudioPooledObject* GetAudioObject(PooledObjectAudioSettings settings);
    GameEffectPooledObject* GetEffectObject(const PooledObjectGameEffectSettings& settings);
    GameEffectPooledObject* GetEffectObject(const eng::Prefab& effect, glm::vec3 position,
                                            const glm::quat& rotation);
    void ReturnObject(PooledObject* object);
    void ReturnObject(PooledObject* object, float delay, bool unscaledTime = true);

    // Objects the pool has made so far (idle or in use).
    int CreatedCount() const { return created_; }
    eng::GameObject* EffectHolder() const { return effectObjects_.get(); }

  protected:
    void awake() override;
    void start() override;

  private:
    template <class T>
    T* Take(const char* name, eng::GameObject* holder);
    void Warm();
    eng::Routine ReturnLater(eng::Ref<PooledObject> object, float delay, bool unscaledTime);

    eng::Ref<eng::GameObject> basicObjects_;
    eng::Ref<eng::GameObject> audioObjects_;
    eng::Ref<eng::GameObject> effectObjects_;
    int created_ = 0;
    bool warm_ = false;
};

}  // namespace striker
