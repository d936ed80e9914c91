#pragma once
// The sound bank: named clips the game plays through PlaySound.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace striker {

class SoundController : public eng::Component {
  public:
    // Crowd ambience after a goal and at a big-game victory; entry `ambientIndex` is used.
    std::vector<std::string> ambient;
    static inline int ambientIndex = 0;

    // Plays a clip now (delay 0) or after `delay` seconds of real time.
    void PlaySound(const std::string& clip, float delay = 0.0f);

  protected:
    void awake() override;
};

}  // namespace striker
