#pragma once
// The phase of the current play.
#include <cstdint>

namespace striker {

enum class Phase : std::int32_t {
    None = 0,
    UI = 1,
    Roll = 2,
    Aim = 3,
    Intersepted = 4,
    Goal = 5,
    OutOfBounds = 6,
    Obstacle = 7,
    Time = 8,
    Save = 9,
    SimpleFade = 10,
};

// The phase's name as the game writes it ("Intersepted", "OutOfBounds", ...).
const char* PhaseName(Phase phase);

}  // namespace striker
