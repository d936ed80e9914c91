#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>

#include "app/input_script.h"
#include "app/recording.h"
#include "engine/assets/content_paths.h"
#include "engine/assets/template.h"
#include "engine/core/application.h"
#include "engine/core/bounded_json.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/render_system.h"
#include "game/autoplay/auto_player.h"
#include "game/core/save_data.h"
#include "game/core/start_up.h"
#include "game/services/local_service.h"

namespace app {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// A stall (a dragged window, a debugger) counts as one long frame at most.
constexpr double kMaxFrameSeconds = 0.25;

// Opens the window and hands its GL context to the renderer.
std::unique_ptr<eng::Window> openWindow(int width, int height) {
    std::string error;
    eng::Window::Options wo;
    wo.width = width;
    wo.height = height;
    auto window = eng::Window::open(wo, &error);
    if (!window) {
        std::cerr << "striker: " << error << "\n";
        return nullptr;
    }
    eng::Window* raw = window.get();
    auto device = eng::createGlDevice([raw] { return raw->drawableSize(); }, &error);
    if (!device) {
        std::cerr << "striker: " << error << "\n";
        return nullptr;
    }
    eng::RenderSystem::instance().setDevice(std::move(device));
    return window;
}

// Waits out the rest of the frame when a target frame rate is set (vsync may be off).
void pace(std::chrono::steady_clock::time_point frameStart) {
    const int target = eng::Time::targetFrameRate();
    if (target <= 0)
        return;
    const auto budget = std::chrono::duration<double>(1.0 / target);
    const auto elapsed = std::chrono::steady_clock::now() - frameStart;
    if (elapsed < budget)
        std::this_thread::sleep_for(budget - elapsed);
}

bool writeDump(const std::string& target) {
    nlohmann::json dump = eng::stateDump::collect();
    dump["engine"] = {{"frames", eng::Time::frameCount()},
                      {"scene", eng::SceneManager::instance().activeScene()},
                      {"time", eng::Time::time()},
                      {"timeScale", eng::Time::timeScale()}};
    const std::string text = eng::json::dumpSafe(dump, 2) + "\n";
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int run(const Options& options) {
    if (options.headless && !options.screenshot.empty()) {
        std::cerr
            << "striker: --screenshot needs a window (a display, e.g. Xvfb), not --headless\n";
        return 2;
    }
    std::string error;
    InputScript script;
    if (!options.input.empty()) {
        auto loaded = loadInputScript(options.input, error);
        if (!loaded) {
            std::cerr << "striker: " << error << "\n";
            return 2;
        }
        script = std::move(*loaded);
        if (!script.build.empty() && script.build != buildId()) {
            std::cerr << "striker: " << options.input << " was recorded with build " << script.build
                      << ", this is build " << buildId() << "; playing it anyway\n";
        }
    }
    // A recording replays with the seed and the screen it was made with, unless told otherwise.
    const std::uint32_t seed = script.seed && !options.seedGiven ? *script.seed : options.seed;
    int width = options.windowWidth, height = options.windowHeight;
    if (script.window && !options.windowGiven)
        std::tie(width, height) = *script.window;
    Recording recording;
    if (!options.record.empty() && !recording.open(options.record, seed, width, height, error)) {
        std::cerr << "striker: " << error << "\n";
        return 2;
    }
    if (!options.trace.empty() && !eng::trace::open(options.trace, &error)) {
        std::cerr << "striker: " << error << "\n";
        return 2;
    }
    if (!options.dataDir.empty())
        eng::dataFolder::set(options.dataDir);
    if (!options.contentOverlay.empty())
        eng::content::addOverlay(options.contentOverlay);
    eng::Application::setHeadless(options.headless);
    eng::Application::setDevelopment(options.dev);
    eng::Random::seed(seed);
    eng::Input::setScreenSize({width, height});

    std::unique_ptr<eng::Window> window;
    if (!options.headless) {
        window = openWindow(width, height);
        if (!window) {
            eng::trace::close();
            return 1;
        }
    }

    striker::LocalServiceSettings service;
    service.remoteConfigFile = options.remoteConfig;
    service.ads = options.ads == "none"      ? striker::AdsMode::None
                  : options.ads == "decline" ? striker::AdsMode::Decline
                                             : striker::AdsMode::Grant;
    striker::LocalService::instance().configure(service);
    striker::StartUp();

    auto& scenes = eng::SceneManager::instance();
    const std::string first = options.scene.empty() ? scenes.sceneName(0) : options.scene;
    if (first.empty() || !scenes.loadNow(first)) {
        std::cerr << "striker: cannot load the scene '" << first << "'\n";
        eng::trace::close();
        return 2;
    }

    std::optional<striker::AutoPlayer> player;
    if (options.autoplay)
        player.emplace(options.autoplaySkill, seed);
    if (window)
        window->tick();
    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (window && !window->pumpEvents())
            break;
        // A scene that failed to load is broken content: the game would sit where it is forever.
        if (eng::Application::quitRequested() || !scenes.failedScene().empty())
            break;
        script.deliver(frame);
        if (player)
            player->beforeFrame();
        if (window) {
            const auto start = std::chrono::steady_clock::now();
            const double measured = std::min(window->tick(), kMaxFrameSeconds);
            const double seconds = script.frameTime(frame, measured);
            recording.frameTime(frame, seconds);
            eng::Engine::instance().frame(seconds);
            window->swap();
            pace(start);
        } else {
            eng::Engine::instance().frame(script.frameTime(frame, kHeadlessFrameSeconds));
        }
        recording.events(frame, eng::Input::applied());
    }

    int code = 0;
    if (!scenes.failedScene().empty()) {
        std::cerr << "striker: cannot load the scene '" << scenes.failedScene() << "'\n";
        code = 2;
    }
    if (window && !options.screenshot.empty()) {
        if (!eng::RenderSystem::instance().screenshot(options.screenshot, &error)) {
            std::cerr << "striker: " << error << "\n";
            code = 2;
        }
    }
    if (!options.dumpState.empty() && !writeDump(options.dumpState)) {
        std::cerr << "striker: cannot write the state dump " << options.dumpState << "\n";
        code = 2;
    }
    striker::SaveData::SaveAtExit();
    eng::Engine::instance().shutdown();  // the GL device goes with the render system
    window.reset();
    eng::trace::close();
    recording.close();
    return code;
}

}  // namespace app
