// Level generation on the largest stage (a big game's 4 x 11 field in the tall arena with its
// crowd): the generation step alone, the whole per-play reload around it, and a windowed frame
// of that field with the stands batched per side against unbatched (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/data_dir.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"
#include "game/levels/stadium.h"

namespace {

// A returning player at the third stage (BigStage5) of the big game against Castoria.
struct LargestStage {
    LargestStage() {
        striker::SaveData save;
        save.tutorialPassed = true;
        save.match = 9;
        save.bigGame = 2;
        save.gamesPlayedUntilBigGame = 99;
        striker::Var::saveData = save;
        striker::SaveData::Save();
        striker::Var::stage = 2;
    }
    ~LargestStage() { eng::Engine::instance().shutdown(); }
    bench::DataDir dir{"levels"};
};

void Report(benchmark::State& state) {
    if (striker::LevelGenerator* g = striker::The::LevelGenerator.get()) {
        state.counters["standPieces"] = g->standPieces();
        state.counters["fans"] = static_cast<double>(g->fans.size());
    }
    const eng::RenderStats& drawn = eng::RenderSystem::instance().lastStats();
    if (drawn.renderers > 0) {
        state.counters["draws"] = drawn.draws;
        state.counters["culled"] = drawn.culled;
        state.counters["triangles"] = static_cast<double>(drawn.triangles);
    }
}

void BM_GenerateLevel(benchmark::State& state) {
    LargestStage stage;
    auto& scenes = eng::SceneManager::instance();
    for (auto _ : state) {
        state.PauseTiming();
        scenes.loadNow("Game");
        state.ResumeTiming();
        // The first frame: every first-frame step, of which generation is nearly all.
        eng::Engine::instance().frame(1.0 / 60.0);
    }
    Report(state);
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);

void BM_PlayReload(benchmark::State& state) {
    LargestStage stage;
    auto& scenes = eng::SceneManager::instance();
    scenes.loadNow("Game");
    eng::Engine::instance().frame(1.0 / 60.0);
    for (auto _ : state) {
        scenes.loadScene("Game");
        eng::Engine::instance().frame(1.0 / 60.0);  // unload, load, creation steps
        eng::Engine::instance().frame(1.0 / 60.0);  // first-frame steps: generation
    }
    Report(state);
}
BENCHMARK(BM_PlayReload)->Unit(benchmark::kMillisecond);

// One window and GL context for the whole run: the benchmark function is entered several
// times, and meshes that outlive a context would keep the names of the one before.
struct BenchWindow {
    std::unique_ptr<eng::Window> window;
    std::string error;
    BenchWindow() {
        if (!std::getenv("DISPLAY")) {
            error = "no display (run under xvfb-run)";
            return;
        }
        window = eng::Window::open({540, 960, "bench", false, 0}, &error);
    }
    // A device on the window's context (an engine shutdown lets the device go).
    bool attach() {
        if (eng::RenderSystem::instance().device())
            return true;
        eng::Window* raw = window.get();
        eng::RenderSystem::instance().setDevice(
            eng::createGlDevice([raw] { return raw->drawableSize(); }, &error));
        return eng::RenderSystem::instance().device() != nullptr;
    }
};

void BM_WindowedFrame(benchmark::State& state) {
    // Kept to the end of the process, so that the context outlives the device.
    static BenchWindow* bench = new BenchWindow;
    if (!bench->window || !bench->attach()) {
        state.SkipWithError(bench->error.c_str());
        return;
    }
    eng::Window* window = bench->window.get();
    LargestStage stage;
    eng::Input::setScreenSize({540, 960});
    eng::SceneManager::instance().loadNow("Game");
    for (int i = 0; i < 3; ++i)
        eng::Engine::instance().frame(1.0 / 60.0);
    if (state.range(0) == 0) {
        // Unbatched: every stand piece draws on its own.
        if (striker::LevelGenerator* g = striker::The::LevelGenerator.get(); g && g->stadium) {
            for (auto* r : g->stadium->gameObject().getComponentsInChildren<eng::MeshRenderer>())
                r->staticBatch = nullptr;
        }
    }
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size;
    for (auto _ : state) {
        eng::Engine::instance().frame(1.0 / 60.0);
        eng::RenderSystem::instance().device()->readPixels(pixels, size);
        window->swap();
    }
    Report(state);
}
BENCHMARK(BM_WindowedFrame)->Arg(0)->Arg(1)->ArgName("batched")->Unit(benchmark::kMillisecond);

}  // namespace
