#pragma once
// The audio player: one-shot and looping clips on pooled sound objects.
#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "game/util/prefs.h"

namespace striker {

class GameSound;

struct Audio {
    // Master switch: when off nothing starts and whatever plays falls silent. Stored with the game
    // settings under "AudioEnabled".
    static inline bool& enabled = Prefs::audioEnabled;

    // A sound at the listener (no spatial blend).
    static GameSound* PlayClip(const eng::AudioClip* clip, float volume = 1.0f, float pitch = 1.0f,
                               bool loop = false);
    // A pooled sound at a place in the world; it goes back to the pool when the clip has played
    // unless it loops. Null when nothing was played.
    static GameSound* PlayClipAt(const eng::AudioClip* clip, glm::vec3 position, float volume,
                                 float spatialBlend, float pitch = 1.0f, bool useTimeScale = false,
                                 bool loop = false);
};

}  // namespace striker
