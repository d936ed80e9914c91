// Start to the main menu in a window: the real program is started afresh for every timed run
// (run under xvfb-run for Mesa's software renderer), as a returning player who answered the
// consent question, and timed from the spawn to the log line it writes when the first frame of
// the game scene is on screen. The program's own figures come from that line: when its first
// frame was shown and when the main menu was, counted from its static initialisation, and how
// many frames that took; `designed_ms` is those frames at the game's 60 frames a second, the
// length the loading screen's animation is made to have, so `beyondDesign_ms` is what start-up
// costs beyond it.
//
// The argument chooses the renderer's shader cache: 0 gives every run an empty one (a first
// start after installing), 1 shares one that an untimed run filled (every later start).
// STRIKER_BENCH_BINARY runs another build of the program (to pair a change with its parent).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/scratch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct StartUp {
    double spawnToMenu = 0;  // seconds, seen from outside
    double firstFrame = 0;   // milliseconds, the program's own
    double menu = 0;
    double frames = 0;
};

// One start of the program with its own data folder in `root`; nullopt if it never reached the
// menu.
std::optional<StartUp> startOnce(const fs::path& root, const fs::path& shaderCache) {
    static int run = 0;
    const fs::path data = root / ("data" + std::to_string(run++));
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"TesselConsent": 1})";
    const char* custom = std::getenv("STRIKER_BENCH_BINARY");
    const std::string binary = custom ? custom : STRIKER_BINARY;
    std::vector<std::string> args = {binary, "--data-dir", data.string(), "--frames", "400"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("MESA_SHADER_CACHE_DIR=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("MESA_SHADER_CACHE_DIR=" + shaderCache.string());
    env.push_back("ALSOFT_DRIVERS=null");
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (auto& s : v)
            p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    auto argv = pointers(args);
    auto envp = pointers(env);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const auto spawnedAt = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed =
        posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (failed) {
        ::close(pipeFds[0]);
        return std::nullopt;
    }
    std::optional<StartUp> result;
    const std::regex line(
        R"(Start-up: first frame shown after (\d+) ms, the main menu after (\d+) ms \(frame (\d+)\))");
    FILE* err = ::fdopen(pipeFds[0], "r");
    char buffer[1024];
    while (err && std::fgets(buffer, sizeof buffer, err)) {
        std::smatch m;
        const std::string text = buffer;
        if (std::regex_search(text, m, line)) {
            StartUp s;
            s.spawnToMenu =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - spawnedAt).count();
            s.firstFrame = std::stod(m[1]);
            s.menu = std::stod(m[2]);
            s.frames = std::stod(m[3]);
            result = s;
            break;
        }
    }
    ::kill(pid, SIGTERM);
    if (err)
        std::fclose(err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    fs::remove_all(data);
    return result;
}

void StartToMainMenu(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const bool warm = state.range(0) != 0;
    // The runs' data folders and shader caches, removed with it however the benchmark ends.
    const scratch::Dir root("bench-startup");
    const fs::path shared = root / "shader-cache";
    if (warm && !startOnce(root, shared)) {
        state.SkipWithError("the program did not reach the main menu");
        return;
    }
    StartUp sum;
    int cold = 0;
    for (auto _ : state) {
        const fs::path cache = warm ? shared : root / ("shader-cache" + std::to_string(cold++));
        const auto s = startOnce(root, cache);
        if (!s) {
            state.SkipWithError("the program did not reach the main menu");
            break;
        }
        if (!warm)
            fs::remove_all(cache);
        state.SetIterationTime(s->spawnToMenu);
        sum.firstFrame += s->firstFrame;
        sum.menu += s->menu;
        sum.frames += s->frames;
    }
    const double n =
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["firstFrame_ms"] = sum.firstFrame / n;
    state.counters["mainMenu_ms"] = sum.menu / n;
    state.counters["frames"] = sum.frames / n;
    state.counters["designed_ms"] = sum.frames / n * 1000.0 / 60.0;
    state.counters["beyondDesign_ms"] = (sum.menu - sum.frames * 1000.0 / 60.0) / n;
    state.SetLabel(warm ? "shader cache filled" : "empty shader cache");
}
BENCHMARK(StartToMainMenu)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("warmCache")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
