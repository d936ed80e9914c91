// The per-play reload of the "Game" scene (what the 0.3 s fade hides), from the real content:
// wall time, and how often and how long the frame thread waited on flushes to disk, with the
// saves of the reload written by the save writer's thread (0) or at once on the frame thread,
// as before there was a writer (1).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/data_dir.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/files.h"
#include "engine/platform/save_writer.h"

namespace {

void ReloadGameScene(benchmark::State& state) {
    const bench::DataDir dir("match");
    auto& writer = eng::SaveWriter::instance();
    writer.setWriteOnCaller(state.range(0) != 0);
    auto& scenes = eng::SceneManager::instance();
    scenes.loadNow("Game");
    eng::Engine::instance().frame(1.0 / 60.0);
    const eng::files::SyncStats before = eng::files::threadSyncStats();
    for (auto _ : state) {
        scenes.loadScene("Game");
        eng::Engine::instance().frame(1.0 / 60.0);  // activation, creation steps
        eng::Engine::instance().frame(1.0 / 60.0);  // first-frame steps
        // The writer's thread does its part between plays, as it has a whole play to do it.
        state.PauseTiming();
        writer.flush();
        state.ResumeTiming();
    }
    const eng::files::SyncStats after = eng::files::threadSyncStats();
    const double reloads = static_cast<double>(state.iterations());
    state.counters["frameThreadFsyncs"] = static_cast<double>(after.calls - before.calls) / reloads;
    state.counters["frameThreadFsyncMs"] = (after.seconds - before.seconds) * 1e3 / reloads;
    eng::Engine::instance().shutdown();
    writer.setWriteOnCaller(false);
}
BENCHMARK(ReloadGameScene)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("writeOnFrameThread")
    ->Unit(benchmark::kMicrosecond);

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
