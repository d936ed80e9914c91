#pragma once
// What the built-in player considers when it holds the ball: a handful of drags towards what a
// person sees on the field (teammates ahead, the goal mouth, a fan of open directions), and how
// good each one is once the game has coloured its aim line.
#include <vector>

#include <glm/vec3.hpp>

namespace striker::autoplay {

enum class Intent { Pass, Shot, Open };

// The colour the game gives the pending shot's line (the arc's when the shot is an arc).
enum class LineColour { None, Neutral, Friendly, Enemy };

struct AimCandidate {
    float heading = 0.0f;  // world yaw in radians: 0 straight up the field, positive to the right
    float pull = 0.0f;     // in the aim's own units (a striker's strength caps it)
    Intent intent = Intent::Open;
    float gain = 0.0f;  // how far up the field the ball would get, units
};

// The field as the player takes it in while the striker holds the ball.
struct FieldView {
    glm::vec3 striker{0.0f};
    std::vector<glm::vec3> teammates;  // those who could receive, not the striker
    glm::vec3 goal{0.0f};              // centre of the opponents' goal mouth
    float strength = 10.0f;            // the striker's pull cap
    bool arcs = false;                 // shots may leave the ground
    bool arcsOnly = false;             // a ground release did not kick: only arcs count now
    float ballMass = 1.0f;
    float gravity = 9.81f;  // downwards, positive
};

// A pull that kicks along the ground.
float groundPull(const FieldView& view);
// The candidates to sweep through, most promising first.
std::vector<AimCandidate> planAims(const FieldView& view);
// Higher is better; below zero means "do not release there".
float rateAim(const AimCandidate& c, LineColour colour, const FieldView& view);

}  // namespace striker::autoplay
