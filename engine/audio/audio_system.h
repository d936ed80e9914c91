#pragma once
// Advances every playing AudioSource once per frame (after the frame steps and sequences),
// starts delayed ones when their time comes, and keeps the output's gains, pitches, positions
// and listener up to date. Created by the first source or listener; it opens the sound device
// unless the program runs headless, and synthesizes the sound bank when it starts.
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"

namespace eng {

class AudioSource;
class AudioListener;
class GameObject;
class Transform;

class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    static AudioSystem& instance();
    static AudioSystem* existing();

    void add(AudioSource* source);
    void remove(AudioSource* source);
    void addListener(AudioListener* listener);
    void removeListener(AudioListener* listener);
    // The object to hear from when no AudioListener is active.
    void setListenerObject(GameObject* object) { listenerObject_ = object; }
    // Where the listener is this frame (null: the origin).
    const Transform* listenerTransform() const;
    std::size_t playingCount() const;

    void update() override;
    // Linear fade with distance: 1 at or inside minDistance, 0 at or beyond maxDistance.
    static float distanceFalloff(float distance, float minDistance, float maxDistance);
    // Computes the source's gain and hands gain, pitch and position to the output.
    void apply(AudioSource& source) const;

  private:
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    Ref<GameObject> listenerObject_;
    // The tagged main camera found last; looked up again only once it is gone or retagged, so
    // placing every source does not walk the whole scene.
    mutable Ref<GameObject> mainCamera_;
    bool iterating_ = false;
};

}  // namespace eng
