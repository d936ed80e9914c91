#pragma once
// The recipes of the game's sound bank: how each named sound is synthesized. Variations of one
// sound (variant 1, 2, ...) differ a little in pitch and noise.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::synth {

// Samples at kSampleRate, peak below 1; nothing for an unknown sound.
std::optional<std::vector<float>> synthesize(std::string_view sound, int variant);
std::vector<std::string> recipeNames();

}  // namespace eng::synth
