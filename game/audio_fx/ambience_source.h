#pragma once
// The crowd under play: a looping murmur from the stands, the bank's ambience clip in use, low and
// fading with the camera's distance between minDistance and maxDistance.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace striker {

class GameSound;

class AmbienceSource : public eng::Component {
  public:
    float volume = 0.3f;
    float minDistance = 10.0f;
    float maxDistance = 45.0f;

  protected:
    void start() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    eng::Ref<GameSound> sound_;
};

}  // namespace striker
