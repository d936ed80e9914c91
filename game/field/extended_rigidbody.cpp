/*
 * Turns a physics impact into feedback. When a collision has contact points, its relative speed
 * selects the first CollisionFeedback whose range accepts it, and that set may play a random clip,
 * spawn a random effect from the pool and send one vibration pulse. The three are independent, so
 * a missing clip, pool or effect drops only its own part. awake caches the body and collider and
 * applies the angular speed limit.
 */
#include "game/field/extended_rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/reflect.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/math/quat.h"
#include "engine/physics/collision.h"
#include "game/audio_fx/audio.h"
#include "game/audio_fx/game_sound.h"
#include "game/audio_fx/object_pooling.h"
#include "game/audio_fx/pooled_objects.h"
#include "game/util/vibration.h"

namespace striker {
namespace {
using E = ExtendedRigidbody;
using Feedback = ExtendedRigidbody::CollisionFeedback;
// The && chain runs left to right, so the enum and CollisionFeedback are registered before the
// component that refers to them, and a false result stops the rest.
[[maybe_unused]] const bool registered =
    eng::registerEnum<E::ImpactVibration>({{"None", E::ImpactVibration::None},
                                           {"Small", E::ImpactVibration::Small},
                                           {"Medium", E::ImpactVibration::Medium},
                                           {"Large", E::ImpactVibration::Large}}) &&
    eng::reflect<Feedback>("ExtendedRigidbody.CollisionFeedback")
        .field("Name", &Feedback::Name)
        .field("minImpact", &Feedback::minImpact)
        .field("maxImpact", &Feedback::maxImpact)
        .field("sounds", &Feedback::sounds)
        .field("volume", &Feedback::volume)
        .field("randomPitch", &Feedback::randomPitch)
        .field("effectTemplates", &Feedback::effectTemplates)
        .field("alignEffectToSurface", &Feedback::alignEffectToSurface)
        .field("vibrationType", &Feedback::vibrationType) &&
    eng::reflect<E>("ExtendedRigidbody")
        .field("sleeping", &E::sleeping)
        .field("maxAngularVelocity", &E::maxAngularVelocity)
        .field("collisionSets", &E::collisionSets);

// An effect is turned along the surface only when its forward axis is not nearly the normal.
constexpr float kMinAlongSurface = 0.02f;
constexpr float kMinHearingDistance = 4.0f;
constexpr float kFullySpatial = 1.0f;

// The returned pointer refers into items and holds only while that vector is unchanged. Three
// items need an index from 0 to 2, so range has to exclude its upper bound.
template <class T>
const T* Pick(const std::vector<T>& items) {
    if (items.empty())
        return nullptr;
    return &items[static_cast<std::size_t>(eng::Random::range(0, static_cast<int>(items.size())))];
}
}  // namespace

void ExtendedRigidbody::awake() {
    body = gameObject().getComponent<eng::Rigidbody>();
    coll = gameObject().getComponent<eng::Collider>();
    if (eng::Rigidbody* rb = body.get()) {
        rb->setMaxAngularVelocity(maxAngularVelocity);
        if (sleeping)
            rb->sleep();
    }
}

bool ExtendedRigidbody::ImpactForceWithinRange(const CollisionFeedback& feedback, float force) {
    if (feedback.minImpact <= 0.0f && feedback.maxImpact <= 0.0f)
        return true;
    // With the default bounds of 0 and 5, a force of 3 matches but exactly 0 or 5 does not.
    return feedback.minImpact < force && force < feedback.maxImpact;
}

const ExtendedRigidbody::CollisionFeedback* ExtendedRigidbody::FeedbackFor(float force) const {
    // List order decides overlaps: a set that accepts every impact hides those after it.
    for (const CollisionFeedback& set : collisionSets) {
        if (ImpactForceWithinRange(set, force))
            return &set;
    }
    return nullptr;
}

void ExtendedRigidbody::onCollisionEnter(const eng::Collision& collision) {
    if (collision.contacts.empty())
        return;
    // Relative speed alone; neither body's mass enters into it.
    const float force = glm::length(collision.relativeVelocity);
    if (const CollisionFeedback* set = FeedbackFor(force))
        Fire(*set, collision.contacts.front(), force);
}

void ExtendedRigidbody::Fire(const CollisionFeedback& set, const eng::ContactPoint& contact,
                             float force) {
    // Two checks: clip is null for an empty list, *clip for an empty entry in it.
    if (const eng::AudioClip* const* clip = Pick(set.sounds); clip && *clip) {
        // Stretches a draw from 0..1 to -1..1: with randomPitch 0.1, a draw of 0.25 gives 1 + 0.1
        // * -0.5 = 0.95.
        const float pitch = 1.0f + set.randomPitch * (2.0f * eng::Random::value() - 1.0f);
        // Harder hits ask for a louder sound: force 0.8 with a set volume of 0.5 gives 0.4.
        PlayAt(**clip, contact.point, force * set.volume, pitch);
    }
    if (const eng::Prefab* effect = Pick(set.effectTemplates))
        ShowEffect(*effect, contact, set.alignEffectToSurface);
    switch (set.vibrationType) {
        case ImpactVibration::Large:
            return Vibration::ImpactPulse(Vibration::Impact::Heavy);
        case ImpactVibration::Medium:
            return Vibration::ImpactPulse(Vibration::Impact::Medium);
        case ImpactVibration::Small:
            return Vibration::ImpactPulse(Vibration::Impact::Light);
        case ImpactVibration::None:
            return;
    }
}

void ExtendedRigidbody::ShowEffect(const eng::Prefab& effect, const eng::ContactPoint& contact,
                                   bool alignToSurface) {
    ObjectPooling* pool = ObjectPooling::Instance.get();
    GameEffectPooledObject* pooled =
        pool ? pool->GetEffectObject(effect, contact.point, glm::identity<glm::quat>()) : nullptr;
    if (!pooled || !alignToSurface)
        return;
    eng::Transform& t = pooled->transform();
    const glm::vec3 forward = t.forward();
    // Removes the part of forward that runs along the normal, leaving the direction within the
    // surface. Forward (0, -0.6, 0.8) against normal (0, 1, 0) has dot -0.6 and leaves (0, 0,
    // 0.8), long enough to align to.
    const glm::vec3 along = forward - glm::dot(forward, contact.normal) * contact.normal;
    if (glm::length(along) > kMinAlongSurface)
        t.setRotation(eng::math::lookRotation(along, contact.normal));
}

void ExtendedRigidbody::PlayAt(const eng::AudioClip& clip, glm::vec3 point, float volume,
                               float pitch) {
    GameSound* sound = Audio::PlayClipAt(&clip, point, 1.0f, kFullySpatial, 1.0f, true);
    if (!sound)
        return;
    sound->volume = volume;
    sound->pitch = pitch;
    if (sound->audioSource)
        sound->audioSource->minDistance = kMinHearingDistance;
}

}  // namespace striker
