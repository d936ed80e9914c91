/*
 * Draws from one shared generator with a fixed seed, so the same calls in the same order give the
 * same values.
 */
#include "game/audio_fx/cosmetic_random.h"

#include <random>

namespace striker::cosmetic {
namespace {
std::minstd_rand& generator() {
    static std::minstd_rand g(20261223u);
    return g;
}
}  // namespace

float range(float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(generator());
}

std::size_t index(std::size_t count) {
    // With a count of 0, count - 1 would wrap to the largest std::size_t.
    if (count == 0)
        return 0;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator());
}

}  // namespace striker::cosmetic
