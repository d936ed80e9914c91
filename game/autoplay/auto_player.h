#pragma once
// The built-in player: watches the screens and the aim line as a person would and acts only by
// queueing pointer and click events, the same input a window or an input script gives.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

namespace striker {

class AutoPlayer {
  public:
    // skill 1 aims exactly; lower skills add error to heading and pull. Its own generator keeps
    // the game's random draws the same as in a run without the player.
    AutoPlayer(float skill, std::uint32_t seed);

    // Queues this frame's events; call before the engine applies the frame's input.
    void beforeFrame();

  private:
    struct Candidate {
        float heading;  // radians, 0 is straight up-field, positive to the right
        float pull;     // share of the screen height
    };
    void tapButtons();
    void aim();
    void moveTo(const Candidate& c);
    glm::vec2 dragPoint(const Candidate& c) const;
    float rateLine() const;

    float skill_;
    std::mt19937 random_;
    std::vector<Candidate> candidates_;
    int step_ = -1;  // -1 not pressed; then candidate index being looked at; then release
    int wait_ = 0;
    int cooldown_ = 0;
    float bestScore_ = -1.0f;
    Candidate best_{0.0f, 0.2f};
};

}  // namespace striker
