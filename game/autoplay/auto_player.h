#pragma once
// The built-in player: watches the screens and the aim line as a person would and acts only by
// queueing pointer and click events, the same input a window or an input script gives.
//
// Holding the ball it presses, sweeps the drag through a few headings and pulls in slow motion
// (towards teammates it sees, the goal mouth and open field), reads the colour the game gives
// each line, and releases on the best one. Between plays it taps through the screens.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "game/autoplay/aim_plan.h"
#include "game/autoplay/screen_taps.h"

namespace striker {

class AutoPlayer {
  public:
    // skill 1 aims exactly; lower skills add error to heading and pull. Its own generators keep
    // the game's random draws the same as in a run without the player.
    AutoPlayer(float skill, std::uint32_t seed);

    // Queues this frame's events; call before the engine applies the frame's input.
    void beforeFrame();

  private:
    enum class Stage { Waiting, Pressed, Sweeping, Releasing };

    void startAim();
    void sweep();
    void lift(glm::vec2 at);
    void moveTo(const autoplay::AimCandidate& c);
    glm::vec2 dragPoint(const autoplay::AimCandidate& c) const;

    float skill_;
    std::mt19937 random_;
    autoplay::ScreenTaps taps_;
    Stage stage_ = Stage::Waiting;
    int wait_ = 0;
    int holding_ = 0;  // frames the striker has had the ball with the finger up
    std::size_t step_ = 0;
    autoplay::FieldView view_;
    std::vector<autoplay::AimCandidate> candidates_;
    autoplay::AimCandidate best_;
    float bestScore_ = -1.0f;
    const void* lastKicker_ = nullptr;  // the striker of the last release
    int idleReleases_ = 0;              // releases in a row that left the ball where it was
};

}  // namespace striker
