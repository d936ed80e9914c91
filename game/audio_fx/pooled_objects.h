#pragma once
// Objects the pool hands out and takes back: a plain one, a sound and an effect instance. Each
// kind takes its own settings record; a record of the wrong kind is refused with a logged error.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio_fx/game_sound.h"

namespace striker {

class GameEffect;

struct PooledObjectSettings {
    glm::vec3 position{0.0f};
    bool enabled = true;
    virtual ~PooledObjectSettings() = default;
};

struct PooledObjectAudioSettings : PooledObjectSettings {
    GameSoundSettings sound;
    float spatialBlend = 0.0f;
    bool loop = false;
};

struct PooledObjectGameEffectSettings : PooledObjectSettings {
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float lifetime = 1.0f;
    bool useUnscaledTime = false;
    // The effect to show: a template with a GameEffect at its root.
    eng::Prefab effect;
    // Or particle-system templates cloned below the pooled object (used when there is no effect).
    std::vector<eng::Prefab> particleSystems;
};

class PooledObject : public eng::Component {
  public:
    virtual void OnCreate();
    virtual void Initialize(const PooledObjectSettings& settings);
    virtual void OnReturn() {}

  protected:
    void Place(const PooledObjectSettings& settings);
};

class BasicPooledObject : public PooledObject {};

class AudioPooledObject : public PooledObject {
  public:
    GameSound* gameSound = nullptr;

    void OnCreate() override;
    void Initialize(const PooledObjectSettings& settings) override;
    void OnReturn() override;

  protected:
    void update() override;

  private:
    bool loop_ = false;
};

class GameEffectPooledObject : public PooledObject {
  public:
    GameEffect* gameEffect = nullptr;
    eng::Ref<eng::GameObject> tempEffect;

    void OnCreate() override;
    void Initialize(const PooledObjectSettings& settings) override;
    void OnReturn() override;

  private:
    void ShowEffect(const PooledObjectGameEffectSettings& fx);
    void ShowSystems(const PooledObjectGameEffectSettings& fx);

    // The template tempEffect was cloned from, so the same effect is reused, not cloned again.
    eng::Prefab tempTemplate_;
    std::vector<eng::Ref<eng::GameObject>> systems_;
};

}  // namespace striker
