/*
 * Restarts the particle systems under an object, once on request or repeatedly on a real-time
 * interval.
 */
#include "game/audio_fx/effect_replay.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<EffectReplay>("EffectReplay").field("interval", &EffectReplay::interval);
}

void ReplayEffect(eng::GameObject& effect) {
    if (auto* root = effect.getComponent<eng::ParticleSystem>()) {
        // The systems below are left to the `true` arguments, so the walk ends here and does not
        // restart them a second time.
        root->stop(true, false);
        root->play(true);
        return;
    }
    for (eng::Transform* child : effect.transform().children()) {
        // An inactive child is skipped together with everything below it.
        if (child->gameObject().activeSelf())
            ReplayEffect(child->gameObject());
    }
}

void EffectReplay::update() {
    elapsed_ += eng::Time::unscaledDeltaTime();
    if (elapsed_ < interval)
        return;
    // The excess is dropped: with an interval of 1.5, a replay at 1.52 starts the next wait from
    // 0.
    elapsed_ = 0.0f;
    ReplayEffect(gameObject());
}

}  // namespace striker
