/*
 * Drives one audio source from the sound's own settings, the global audio switches and the
 * listener's distance. Initialize loads the settings for a new play; after that update refreshes
 * volume and pitch, and lateUpdate follows the attached object. With destroyAfterPlayed set,
 * update also removes the object after the clip.
 */
#include "game/audio_fx/game_sound.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/audio_fx/audio.h"
#include "game/util/prefs.h"

namespace striker {

void GameSound::awake() {
    audioSource = getComponent<eng::AudioSource>();
    if (!audioSource)
        audioSource = gameObject().addComponent<eng::AudioSource>();
}

void GameSound::Initialize(const GameSoundSettings& settings) {
    volume = settings.volume;
    pitch = settings.pitch;
    isAmbient = settings.isAmbient;
    distanceVolume = settings.distanceVolume;
    useTimeScale = settings.useTimeScale;
    attachedToTransform = settings.attachedToTransform;
    localOffset = settings.localOffset;
    offset = settings.offset;
    // The object may be reused, so the time counted for an earlier clip must not carry over.
    played_ = 0.0f;
    if (audioSource) {
        audioSource->clip = settings.clip;
        audioSource->mixerGroup = settings.mixerGroup;
    }
    // The position comes first because the ambience fade in UpdateVolume is measured from it.
    lateUpdate();
    UpdateVolume();
}

float GameSound::PlaybackPitch() const {
    if (!useTimeScale)
        return pitch;
    // At a time scale of 0.2 the factor is held at 0.5, so a pitch of 1 plays at 0.5; at 0.8 it
    // plays at 0.8.
    return pitch * std::max(eng::Time::timeScale(), kMinTimeScalePitch);
}

void GameSound::UpdateVolume() {
    if (!audioSource)
        return;
    // Muting sets the volume to 0 and does not stop the source, so the sound can come back when
    // the switch is turned on again.
    if (!Audio::enabled || (!Prefs::musicEnabled && audioSource->mixerGroup == kMusicGroup)) {
        audioSource->volume = 0.0f;
        return;
    }
    if (isAmbient) {
        const eng::AudioSystem* system = eng::AudioSystem::existing();
        const eng::Transform* ear = system ? system->listenerTransform() : nullptr;
        // With no listener the distance is taken from the world origin.
        const glm::vec3 from = ear ? ear->position() : glm::vec3(0.0f);
        const float d = glm::distance(from, transform().position());
        // Overwrites the value given in the settings, which therefore lasts for sounds that are
        // not ambient.
        distanceVolume = eng::AudioSystem::distanceFalloff(d, audioSource->minDistance,
                                                           audioSource->maxDistance);
    }
    // A volume of 0.3 at a distance factor of 0.5 and a sound setting of 0.8 gives 0.12.
    audioSource->volume = volume * distanceVolume * Prefs::soundVolume;
    audioSource->pitch = PlaybackPitch();
}

bool GameSound::IsPlaying() const {
    return audioSource && audioSource->isPlaying();
}

void GameSound::update() {
    UpdateVolume();
    if (!destroyAfterPlayed)
        return;
    const eng::AudioClip* clip = audioSource ? audioSource->clip : nullptr;
    if (!clip) {
        eng::destroy(&gameObject());
        return;
    }
    // A looping clip has no end to wait for.
    if (audioSource->loop)
        return;
    played_ += eng::Time::unscaledDeltaTime();
    if (played_ > clip->length())
        eng::destroy(&gameObject());
}

void GameSound::lateUpdate() {
    eng::GameObject* attached = attachedToTransform.get();
    if (!attached)
        return;
    const eng::Transform& t = attached->transform();
    // localOffset turns with the attached object while offset stays along the world axes: after a
    // 90 degree turn about y, a localOffset of (0, 0, 1) points along x.
    transform().setPosition(t.position() + t.rotation() * localOffset + offset);
}

}  // namespace striker
