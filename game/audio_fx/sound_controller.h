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
    // Clips of the field objects: bounces, the goal frame and net, the referee and the crowd.
    std::vector<std::string> collisionBounds;
    std::vector<std::string> collisonGoalNet;
    std::vector<std::string> collisionGoalFrame;
    std::string whistle = "whistle";
    std::string tension = "tension";
    std::string crowdCheer = "crowdCheer";

    // Plays a clip now (delay 0) or after `delay` seconds of real time.
    void PlaySound(const std::string& clip, float delay = 0.0f);

  protected:
    void awake() override;
};

}  // namespace striker
