#pragma once
// A self-timed effect: its particle systems play while it is on, and it ends itself after its
// lifetime (back to the pool when it came from there, otherwise switched off).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/particle_system.h"

namespace eng {
class Material;
class Transform;
}  // namespace eng

namespace striker {

class GameEffectPooledObject;

class GameEffect : public eng::Component {
  public:
    enum class CreationType { Manual = 0, ObjectPooling = 1 };
    enum class GarbageCollectType { AfterTime = 0, Manually = 1 };

    CreationType creationType = CreationType::Manual;
    GarbageCollectType garbageCollectType = GarbageCollectType::AfterTime;
    float lifetime = 1.0f;
    bool useUnscaledTime = false;
    eng::Ref<GameEffectPooledObject> pooledObjectReference;
    float time = 0.0f;
    std::vector<eng::Ref<eng::ParticleSystem>> particleSystems;

    void Kill();
    void PlayAllParticleSystems();
    void StopAllParticleSystems();
    void SetParticleColor(const eng::math::Color& color);
    void SetParticleMaterial(const eng::Material* material);
    void SetParticleCollisionPlane(eng::Transform* plane);

  protected:
    void onEnable() override;
    void update() override;
};

}  // namespace striker
