/*
 * Packs a play request into one settings record and lets the object pool pick and start the sound
 * object. Callers must expect null, which comes back when audio is off or when the clip or the
 * pool is missing.
 */
#include "game/audio_fx/audio.h"

#include "engine/core/log.h"
#include "game/audio_fx/game_sound.h"
#include "game/audio_fx/object_pooling.h"

namespace striker {

GameSound* Audio::PlayClip(const eng::AudioClip* clip, float volume, float pitch, bool loop) {
    // With a spatial blend of 0 the sound is not placed in the world, so the origin serves as
    // position.
    return PlayClipAt(clip, glm::vec3(0.0f), volume, 0.0f, pitch, false, loop);
}

GameSound* Audio::PlayClipAt(const eng::AudioClip* clip, glm::vec3 position, float volume,
                             float spatialBlend, float pitch, bool useTimeScale, bool loop) {
    // Tested before the clip, so with audio off a missing clip causes no warning.
    if (!enabled)
        return nullptr;
    if (!clip) {
        eng::log::warning("Audio clip was not played, because it does not exist!");
        return nullptr;
    }
    ObjectPooling* pool = ObjectPooling::Instance.get();
    if (!pool) {
        eng::log::error("Object Pooling script is not present in the scene!");
        return nullptr;
    }
    PooledObjectAudioSettings settings;
    settings.position = position;
    settings.sound.clip = clip;
    settings.sound.volume = volume;
    settings.sound.pitch = pitch;
    settings.sound.useTimeScale = useTimeScale;
    settings.spatialBlend = spatialBlend;
    settings.loop = loop;
    AudioPooledObject* object = pool->GetAudioObject(settings);
    return object ? object->gameSound : nullptr;
}

}  // namespace striker
