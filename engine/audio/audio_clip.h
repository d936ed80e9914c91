#pragma once
// A sound clip: mono 16-bit PCM samples. The game's clips are synthesized: a content entry names
// the sound it is a version of and the variation,
//   {"type": "AudioClip", "name": "kick_2", "sound": "kick", "variant": 2}
// and the samples are made on first use (AudioClip::prepareAll makes them all up front, which
// the audio system does when it starts). "sound" defaults to the clip's name; it is also the
// name traces report, so every kick is traced as "kick".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace eng {

class AudioClip : public Asset {
  public:
    AudioClip();

    std::string sound;
    int variant = 1;

    // A clip made in code (tests, tools).
    static std::unique_ptr<AudioClip> fromSamples(std::string name, std::vector<std::int16_t> pcm,
                                                  int sampleRate);

    const std::vector<std::int16_t>& samples() const;
    int sampleRate() const;
    float length() const;
    // The sound-bank name: `sound`, or the clip's name when that is empty.
    const std::string& bankName() const { return sound.empty() ? name : sound; }
    // Unique for the life of the process (keys the backend's buffers).
    std::uint64_t id() const { return id_; }

    // Synthesizes every clip of the asset database that has not been made yet.
    static void prepareAll();
    // Starts synthesizing every clip of the asset database on a thread of its own, so that the
    // first scene with sound does not wait for it (the program does this as it starts). A clip
    // used before that work is done waits for it.
    static void prepareAllInBackground();
    // Until that thread is done (before the program ends).
    static void waitForBackground();

  private:
    void prepare() const;

    std::uint64_t id_;
    mutable bool ready_ = false;
    mutable int sampleRate_ = 44100;
    mutable std::vector<std::int16_t> pcm_;
};

}  // namespace eng
