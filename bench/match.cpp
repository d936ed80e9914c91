// The per-play reload of the "Game" scene (what the 0.3 s fade hides), from the real content.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/data_dir.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"

namespace {

void ReloadGameScene(benchmark::State& state) {
    const bench::DataDir dir("match");
    auto& scenes = eng::SceneManager::instance();
    scenes.loadNow("Game");
    eng::Engine::instance().frame(1.0 / 60.0);
    for (auto _ : state) {
        scenes.loadScene("Game");
        eng::Engine::instance().frame(1.0 / 60.0);  // activation, creation steps
        eng::Engine::instance().frame(1.0 / 60.0);  // first-frame steps
    }
    eng::Engine::instance().shutdown();
}
BENCHMARK(ReloadGameScene)->Unit(benchmark::kMicrosecond);

void GameSceneFrame(benchmark::State& state) {
    const bench::DataDir dir("match-frame");
    eng::SceneManager::instance().loadNow("Game");
    for (int i = 0; i < 3; ++i)
        eng::Engine::instance().frame(1.0 / 60.0);
    for (auto _ : state)
        eng::Engine::instance().frame(1.0 / 60.0);
    eng::Engine::instance().shutdown();
}
BENCHMARK(GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
