#pragma once
// Plays a clip from an object. Content:
//   {"type": "AudioSource", "clip": "whistle", "volume": 1, "pitch": 1, "loop": false,
//    "playOnAwake": false, "spatialBlend": 0, "minDistance": 1, "maxDistance": 500,
//    "mixerGroup": "Sound"}
// Playing state and time follow the game's unscaled clock (times the pitch), so they are the
// same with a sound card, with the null device and headless (no device at all). Spatial blend
// mixes between 2D (0: full volume, no panning) and 3D (1: panned and faded linearly from full
// at minDistance to silent at maxDistance from the listener). Disabling the source stops it.
// With a trace open, {"event":"sound","clip":NAME} is written when the clip starts (after any
// delay), NAME being the clip's sound-bank name.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    std::string mixerGroup;

    // Starts the clip from the beginning (restarts it when playing).
    void play();
    // Starts it after `seconds` of real time.
    void playDelayed(float seconds);
    void stop();
    // True from play (or during a delay) until the clip ends or is stopped.
    bool isPlaying() const { return state_ != State::Stopped; }
    bool isWaiting() const { return state_ == State::Waiting; }
    // Seconds into the clip.
    float time() const { return time_; }
    void setTime(float seconds);
    // Gain last sent to the output (volume, mixer group, distance), for tests and tools.
    float effectiveGain() const { return gain_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AudioSystem;
    enum class State { Stopped, Waiting, Playing };

    void begin();
    void halt();

    State state_ = State::Stopped;
    double startAt_ = 0.0;
    float time_ = 0.0f;
    double lastTick_ = 0.0;  // unscaled time the playing time was last advanced to
    float gain_ = 0.0f;
    unsigned voice_ = 0;
};

}  // namespace eng
