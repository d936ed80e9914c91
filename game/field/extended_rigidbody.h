#pragma once
// Impact feedback for any physics body: a sound, an effect and a haptic pulse chosen by how
// hard the body was hit, from the first matching feedback set.
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace striker {

class ExtendedRigidbody : public eng::Component {
  public:
    enum class ImpactVibration : int { None = 0, Small = 1, Medium = 2, Large = 3 };

    struct CollisionFeedback {
        std::string Name;
        float minImpact = 0.0f;
        float maxImpact = 5.0f;
        std::vector<const eng::AudioClip*> sounds;
        float volume = 1.0f;
        float randomPitch = 0.0f;
        std::vector<eng::Prefab> effectTemplates;
        bool alignEffectToSurface = false;
        ImpactVibration vibrationType = ImpactVibration::None;
    };

    bool sleeping = false;
    float maxAngularVelocity = 60.0f;
    std::vector<CollisionFeedback> collisionSets;
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<eng::Collider> coll;

    // Both bounds at or below zero accept every impact; otherwise both bounds are exclusive.
    static bool ImpactForceWithinRange(const CollisionFeedback& feedback, float force);
    // The set an impact of `force` fires, or null.
    const CollisionFeedback* FeedbackFor(float force) const;

    void onCollisionEnter(const eng::Collision& collision) override;

  protected:
    void awake() override;

  private:
    void Fire(const CollisionFeedback& set, const eng::ContactPoint& contact, float force);
    void ShowEffect(const eng::Prefab& effect, const eng::ContactPoint& contact,
                    bool alignToSurface);
    // A positional one-shot sound at the contact, following the game's time scale.
    void PlayAt(const eng::AudioClip& clip, glm::vec3 point, float volume, float pitch);
};

}  // namespace striker
