// Whole frames of the real program in a window (run under xvfb-run for Mesa's software
// renderer), 540 × 960 with no frame cap: the rig and render fixture scenes, and the game scene
// on a big game's first stage (ten field characters and two keepers, the tall stadium and its
// crowd) during a play, the striker being aimed. The second argument is --msaa (-1: the renderer's
// choice), the third whether edges are smoothed where there is no multisampling. Each frame ends
// with a read-back so the time is the whole frame's, not the queueing of it. BENCH_SCREENSHOTS=DIR
// writes the last timed frame of each run there, to look at.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "bench/data_dir.h"
#include "engine/core/input.h"
#include "engine/platform/data_folder.h"
#include "engine/render/render_system.h"
#include "game/camera/camera_control.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace {

const char* const kScenes[] = {"RigDemo", "RenderDemo", "Game"};

// Frames before timing: the game scene's menu, the start click, the fly-in to its end (window
// frames run on real time, so that takes a number of frames that depends on the frame rate),
// then a press and a drag that is held, so every timed frame is one of aiming in slow motion
// with the aim line.
constexpr long long kStartClick = 200;
constexpr long long kMostFrames = 5000;

bool readyToAim() {
    const striker::GameLogic* logic = striker::The::GameLogic.get();
    const striker::CameraControl* camera = striker::The::CameraControl.get();
    return logic && logic->GamePhase == striker::Phase::Aim && camera && !camera->IsShowRunning();
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A returning player who answered the consent question.
struct DataDir {
    DataDir() { std::ofstream(folder.path() / "settings.json") << R"({"TesselConsent": 1})"; }
    bench::DataDir folder{"frames"};
};

void WindowedFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const std::string scene = kScenes[state.range(0)];
    DataDir dir;
    app::Options options;
    options.scene = scene;
    options.dataDir = dir.folder.path().string();
    options.maxFps = 0;
    options.msaa = static_cast<int>(state.range(1));
    options.smoothEdges = state.range(2) != 0;
    long long warmUp = 30;
    if (scene == "Game") {
        eng::dataFolder::set(dir.folder.path());
        striker::SaveData save;  // the big game against the third team
        save.tutorialPassed = true;
        save.match = 9;
        save.bigGame = 2;
        save.gamesPlayedUntilBigGame = 99;
        striker::Var::saveData = save;
        striker::SaveData::Save();
        striker::Var::stage = 0;
        striker::GameLogic::ResetStatics();  // a fresh process: the fly-in is still to come
        const auto script = dir.folder.path() / "play.jsonl";
        std::ofstream(script) << "{\"frame\":" << kStartClick
                              << ",\"click\":\"MainMenu/startButton\"}\n";
        options.input = script.string();
    }
    app::Session session;
    if (session.start(options) != 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    long long frame = 0;
    for (; frame < warmUp; ++frame)
        session.frame(frame);
    if (scene == "Game") {
        while (frame < kMostFrames && (frame <= kStartClick || !readyToAim()))
            session.frame(frame++);
        if (!readyToAim()) {
            state.SkipWithError("the play did not reach aiming");
            session.finish();
            return;
        }
        eng::Input::queue({eng::InputEvent::Kind::PointerDown, {270, 400}});
        for (int i = 0; i < 10; ++i)
            session.frame(frame++);
        eng::Input::queue({eng::InputEvent::Kind::PointerMove, {250, 300}});
        for (int i = 0; i < 30; ++i)
            session.frame(frame++);
    }
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        session.frame(frame++);
        eng::RenderSystem::instance().device()->readPixels(pixels, size);
    }
    // The renderer's own threads included: on a shared machine this is steadier than the time.
    state.counters["cpuAllThreads_ms"] = benchmark::Counter(
        (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations()));
    const eng::RenderStats& stats = eng::RenderSystem::instance().lastStats();
    state.counters["draws"] = stats.draws;
    state.counters["items"] = stats.drawItems;
    state.counters["renderers"] = stats.renderers;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.SetLabel(scene);
    if (const char* shots = std::getenv("BENCH_SCREENSHOTS"))  // to look at what was timed
        eng::RenderSystem::instance().screenshot(
            std::filesystem::path(shots) /
            (scene + std::to_string(state.range(1)) + (state.range(2) ? "" : "raw") + ".png"));
    session.finish();
}
BENCHMARK(WindowedFrame)
    ->ArgsProduct({{0, 1, 2}, {-1, 4}, {1}})
    ->Args({0, -1, 0})
    ->Args({1, -1, 0})
    ->Args({2, -1, 0})
    ->ArgNames({"scene", "msaa", "smooth"})
    ->Iterations(300)  // one run each: the warm-up is long and the game's statics carry over
    ->Unit(benchmark::kMillisecond);

}  // namespace
