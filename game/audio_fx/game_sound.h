#pragma once
// The component on every pooled sound object: it owns the object's audio source, keeps its volume
// in step with the switches, the distance to the camera (ambience) and the game's time scale
// (impacts), and follows an object it is attached to.
#include <glm/vec3.hpp>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace striker {

// How a sound is to be played; given to GameSound::Initialize.
struct GameSoundSettings {
    const eng::AudioClip* clip = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    // Ambience fades with the camera's distance between the source's minimum and maximum distance.
    bool isAmbient = false;
    float distanceVolume = 1.0f;
    // Impacts slow down with the game (pitch times the time scale, never below half speed).
    bool useTimeScale = false;
    eng::Ref<eng::GameObject> attachedToTransform;
    glm::vec3 localOffset{0.0f};
    glm::vec3 offset{0.0f};
    std::string mixerGroup;
};

class GameSound : public eng::Component {
  public:
    // Sounds of this mixer group are music and follow the music switch as well.
    static constexpr const char* kMusicGroup = "Music";
    // Slowest playback rate an impact reaches in slow motion.
    static constexpr float kMinTimeScalePitch = 0.5f;

    float volume = 1.0f;
    float pitch = 1.0f;
    bool isAmbient = false;
    float distanceVolume = 1.0f;
    bool useTimeScale = false;
    eng::Ref<eng::GameObject> attachedToTransform;
    glm::vec3 localOffset{0.0f};
    glm::vec3 offset{0.0f};
    bool destroyAfterPlayed = false;
    eng::AudioSource* audioSource = nullptr;

    void Initialize(const GameSoundSettings& settings);
    // Volume and pitch as the switches, the distance and the time scale say now.
    void UpdateVolume();
    float PlaybackPitch() const;
    // Still sounding or waiting to start.
    bool IsPlaying() const;

  protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;

  private:
    float played_ = 0.0f;
};

}  // namespace striker
