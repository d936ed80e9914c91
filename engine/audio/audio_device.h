#pragma once
// The sound output: OpenAL Soft behind a narrow interface (no AL types leak out). When no device
// can be opened the failure is logged once and every call does nothing, so the game runs on in
// silence. Voices are AL sources handed to playing AudioSources; 0 means "no voice".
#include <cstdint>
#include <glm/vec3.hpp>

namespace eng {

class AudioClip;

class AudioDevice {
  public:
    static AudioDevice& instance();

    // Opens the default (or the named) device; false, logged once, when there is none. After a
    // failure it does not try again until close().
    bool open(const char* deviceName = nullptr);
    bool isOpen() const { return open_; }
    // Frees every voice and buffer and closes the device (also done at exit).
    void close();

    unsigned acquireVoice();
    void releaseVoice(unsigned voice);
    void start(unsigned voice, const AudioClip& clip, float offsetSeconds, bool loop);
    void stop(unsigned voice);
    // Gain and pitch; a positional voice is placed in the world (the engine's left-handed
    // coordinates), otherwise it plays at the listener. Distance attenuation is done by the
    // caller, so OpenAL only pans.
    void update(unsigned voice, float gain, float pitch, bool positional, glm::vec3 position);
    void setListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up);

    // Voices and buffers in use (tests).
    int voicesInUse() const { return voicesInUse_; }

  private:
    AudioDevice() = default;
    ~AudioDevice();
    unsigned buffer(const AudioClip& clip);

    void* device_ = nullptr;
    void* context_ = nullptr;
    bool open_ = false;
    bool tried_ = false;
    bool reported_ = false;
    int voicesInUse_ = 0;
    struct Impl;
    Impl* impl_ = nullptr;
};

}  // namespace eng
