/*
 * Starts one looping pooled sound at this object's position and keeps a reference to it, so that
 * disabling or destroying the object can hand it back to the pool. Without a sound bank or an
 * ambient clip it stays silent.
 */
#include "game/audio_fx/ambience_source.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "game/audio_fx/audio.h"
#include "game/audio_fx/game_sound.h"
#include "game/audio_fx/object_pooling.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/the.h"

namespace striker {
namespace {
using A = AmbienceSource;
[[maybe_unused]] const bool registered = eng::reflect<A>("AmbienceSource")
                                             .field("volume", &A::volume)
                                             .field("minDistance", &A::minDistance)
                                             .field("maxDistance", &A::maxDistance);
}  // namespace

void AmbienceSource::start() {
    SoundController* bank = The::SoundController.get();
    const eng::AudioClip* clip = bank ? bank->AmbientClip() : nullptr;
    if (!clip)
        return;
    // Not spatial in the output: the fade with distance is the sound's own, so it stays low and
    // even from the stands instead of panning hard.
    GameSound* sound =
        Audio::PlayClipAt(clip, transform().position(), volume, 0.0f, 1.0f, false, true);
    // Null when audio is switched off or the scene has no pool; sound_ then stays empty and there
    // is nothing to return.
    if (!sound)
        return;
    // PlayClipAt has no parameters for these, so they are set on the running sound. UpdateVolume
    // then applies the distance fade at once instead of at the sound's next update.
    sound->isAmbient = true;
    sound->attachedToTransform = &gameObject();
    sound->audioSource->minDistance = minDistance;
    sound->audioSource->maxDistance = maxDistance;
    sound->UpdateVolume();
    sound_ = sound;
}

void AmbienceSource::onDisable() {
    GameSound* sound = sound_.get();
    // Cleared before the return, so when onDestroy calls this again it finds no sound and does
    // nothing.
    sound_ = nullptr;
    ObjectPooling* pool = ObjectPooling::Instance.get();
    if (sound && pool)
        pool->ReturnObject(sound->getComponent<AudioPooledObject>());
}

void AmbienceSource::onDestroy() {
    onDisable();
}

}  // namespace striker
