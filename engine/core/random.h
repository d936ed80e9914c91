#pragma once
// The one shared, seeded random generator of the game. Same seed and same calls give the same
// numbers on every machine (xorshift128, own float conversion), which keeps plays replayable.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Random {
  public:
    using State = std::array<std::uint32_t, 4>;

    static void seed(std::uint32_t seed);
    // Float in [min, max], both ends included.
    static float range(float min, float max);
    // Integer in [min, max), the upper end excluded; min when max <= min.
    static int range(int min, int max);
    // Float in [0, 1].
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 onUnitSphere();

    static State state();
    static void setState(const State& state);

  private:
    static std::uint32_t next();
};

}  // namespace eng
