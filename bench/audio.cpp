// Start-up cost of the sound bank: synthesizing every clip the game uses.
#include <benchmark/benchmark.h>

#include "engine/audio/sound_recipes.h"

namespace {

void SynthesizeSoundBank(benchmark::State& state) {
    // Each list entry of the bank has this many variations.
    const auto variations = [](const std::string& sound) {
        if (sound == "collisonGoalNet" || sound == "ambient")
            return 2;
        if (sound == "collisionBounds" || sound == "collisionGoalFrame" || sound == "kick")
            return 3;
        return 1;
    };
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const std::string& sound : eng::synth::recipeNames()) {
            for (int v = 1; v <= variations(sound); ++v)
                samples += eng::synth::synthesize(sound, v)->size();
        }
    }
    benchmark::DoNotOptimize(samples);
}
BENCHMARK(SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
