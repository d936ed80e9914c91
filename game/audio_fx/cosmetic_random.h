#pragma once
// Random draws for what only shows or sounds (which clip variation, the phase of a pulsing prop).
// They come from a generator of their own, so adding or removing an effect never shifts the
// game's seeded draws and a replayed play stays the same play.
#include <cstddef>

namespace striker::cosmetic {

// Uniform in [min, max].
float range(float min, float max);
// Uniform index in [0, count); 0 when count is 0.
std::size_t index(std::size_t count);

}  // namespace striker::cosmetic
