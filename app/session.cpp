#include "app/session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <thread>
#include <tuple>

#include "engine/assets/asset.h"
#include "engine/assets/content_paths.h"
#include "engine/audio/audio_clip.h"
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
#include "engine/platform/quit_signals.h"
#include "engine/platform/save_writer.h"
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
// The scene whose first shown frame is the main menu (the loading scene leads to it).
constexpr const char* kMenuScene = "Game";

// As near to the program's start as this code gets (static initialisation).
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

double secondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProgramStart).count();
}
// A stall (a dragged window, a debugger) counts as one long frame at most.
constexpr double kMaxFrameSeconds = 0.25;

// Opens the window and hands its GL context to the renderer.
// `contentRead` is waited for before the GL device is made: content read meanwhile must not
// meet the device's hooks on meshes and textures half set.
std::unique_ptr<eng::Window> openWindow(const Options& options, std::future<void>& contentRead) {
    std::string error;
    eng::Window::Options wo;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    // Without a cap the swap must not wait for the display either.
    wo.vsync = options.maxFps != 0;
    wo.samples = 0;  // the renderer multisamples offscreen when it should
    auto window = eng::Window::open(wo, &error);
    contentRead.wait();
    if (!window) {
        std::cerr << "striker: " << error << "\n";
        return nullptr;
    }
    eng::Window* raw = window.get();
    auto device = eng::createGlDevice([raw] { return raw->drawableSize(); }, &error, options.msaa,
                                      options.smoothEdges);
    if (!device) {
        std::cerr << "striker: " << error << "\n";
        return nullptr;
    }
    eng::RenderSystem::instance().setDevice(std::move(device));
    return window;
}

// Waits out the rest of the frame at the game's target frame rate, never above a cap given on
// the command line (a cap also paces scenes that set no target); no waiting with a cap of 0.
void pace(std::chrono::steady_clock::time_point frameStart, int maxFps) {
    const int game = eng::Time::targetFrameRate();
    int target = game;
    if (maxFps == 0)
        return;
    if (maxFps > 0)
        target = game > 0 ? std::min(game, maxFps) : maxFps;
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

Session::Session() = default;

Session::~Session() {
    if (started_)
        finish();
}

int Session::start(const Options& options) {
    options_ = options;
    if (options.headless && !options.screenshot.empty()) {
        std::cerr
            << "striker: --screenshot needs a window (a display, e.g. Xvfb), not --headless\n";
        return 2;
    }
    std::string error;
    if (!options.input.empty()) {
        auto loaded = loadInputScript(options.input, error);
        if (!loaded) {
            std::cerr << "striker: " << error << "\n";
            return 2;
        }
        script_ = std::move(*loaded);
        if (!script_.build.empty() && script_.build != buildId()) {
            std::cerr << "striker: " << options.input << " was recorded with build "
                      << script_.build << ", this is build " << buildId()
                      << "; playing it anyway\n";
        }
    }
    // A recording replays with the seed and the screen it was made with, unless told otherwise.
    if (script_.seed && !options.seedGiven)
        options_.seed = *script_.seed;
    if (script_.window && !options.windowGiven)
        std::tie(options_.windowWidth, options_.windowHeight) = *script_.window;
    if (!options.record.empty() &&
        !recording_.open(options.record, options_.seed, options_.windowWidth, options_.windowHeight,
                         error)) {
        std::cerr << "striker: " << error << "\n";
        return 2;
    }
    if (!options.trace.empty() && !eng::trace::open(options.trace, &error)) {
        std::cerr << "striker: " << error << "\n";
        return 2;
    }
    if (!options.dataDir.empty())
        eng::dataFolder::set(options.dataDir);
    // Before the window: the windowing library keeps a handler that is already there.
    eng::quitOnTerminationSignals();
    if (!options.contentOverlay.empty())
        eng::content::addOverlay(options.contentOverlay);
    eng::Application::setHeadless(options.headless);
    eng::Application::setDevelopment(options.dev);
    eng::Random::seed(options_.seed);
    eng::Input::setScreenSize({options_.windowWidth, options_.windowHeight});

    if (!options.headless) {
        // The content is read while the window and its GL context are made, the two longest
        // steps of a start.
        std::future<void> contentRead =
            std::async(std::launch::async, [] { eng::AssetDatabase::instance().load(); });
        window_ = openWindow(options_, contentRead);
        if (!window_) {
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
    // In a window the sounds are made while the loading screen runs, not when the game scene
    // first plays one.
    if (window_)
        eng::AudioClip::prepareAllInBackground();
    striker::StartUp();

    auto& scenes = eng::SceneManager::instance();
    const std::string first = options.scene.empty() ? scenes.sceneName(0) : options.scene;
    if (first.empty() || !scenes.loadNow(first)) {
        std::cerr << "striker: cannot load the scene '" << first << "'\n";
        eng::AudioClip::waitForBackground();
        eng::SaveWriter::instance().flush();
        eng::Engine::instance().shutdown();  // the GL device before its window
        window_.reset();
        eng::trace::close();
        return 2;
    }

    if (options.autoplay)
        player_ = std::make_unique<striker::AutoPlayer>(options.autoplaySkill, options_.seed);
    if (window_)
        window_->tick();
    started_ = true;
    return 0;
}

bool Session::frame(long long frame) {
    if (window_ && !window_->pumpEvents())
        return false;
    // A scene that failed to load is broken content: the game would sit where it is forever.
    if (eng::Application::quitRequested() || !eng::SceneManager::instance().failedScene().empty())
        return false;
    script_.deliver(frame);
    if (player_)
        player_->beforeFrame();
    if (window_) {
        const auto start = std::chrono::steady_clock::now();
        const double measured = std::min(window_->tick(), kMaxFrameSeconds);
        const double seconds = script_.frameTime(frame, measured);
        recording_.frameTime(frame, seconds);
        const bool menuScene = eng::SceneManager::instance().activeScene() == kMenuScene;
        eng::Engine::instance().frame(seconds);
        window_->swap();
        noteStartUp(menuScene);
        pace(start, options_.maxFps);
    } else {
        eng::Engine::instance().frame(script_.frameTime(frame, kHeadlessFrameSeconds));
    }
    recording_.events(frame, eng::Input::applied());
    return true;
}

// How long the start took, in the log: the first frame on screen, and the first frame of the
// game scene (the main menu) when the run started in the loading scene.
void Session::noteStartUp(bool menuScene) {
    ++shownFrames_;
    if (shownFrames_ == 1)
        firstFrameSeconds_ = secondsSinceStart();
    if (!menuScene || startUpNoted_ || !options_.scene.empty())
        return;
    startUpNoted_ = true;
    eng::log::info("Start-up: first frame shown after ",
                   static_cast<int>(firstFrameSeconds_ * 1000.0 + 0.5), " ms, the main menu after ",
                   static_cast<int>(secondsSinceStart() * 1000.0 + 0.5), " ms (frame ",
                   shownFrames_, ")");
}

int Session::finish() {
    if (!started_)
        return 0;
    started_ = false;
    std::string error;
    int code = 0;
    auto& scenes = eng::SceneManager::instance();
    if (!scenes.failedScene().empty()) {
        std::cerr << "striker: cannot load the scene '" << scenes.failedScene() << "'\n";
        code = 2;
    }
    if (window_ && !options_.screenshot.empty()) {
        if (!eng::RenderSystem::instance().screenshot(options_.screenshot, &error)) {
            std::cerr << "striker: " << error << "\n";
            code = 2;
        }
    }
    if (!options_.dumpState.empty() && !writeDump(options_.dumpState)) {
        std::cerr << "striker: cannot write the state dump " << options_.dumpState << "\n";
        code = 2;
    }
    eng::AudioClip::waitForBackground();
    // The scene goes before the last save: what its objects undo as they go (a ladder paid for
    // in the shop whose start was cut short gives the coins back) is in the record that save
    // retries when an earlier one failed. The GL device goes with the render system.
    eng::Engine::instance().shutdown();
    striker::SaveData::SaveAtExit();
    // Everything saved, also by objects as they went, reaches the disk before the run ends;
    // failures reach the log and the trace, which close below.
    eng::SaveWriter::instance().flush();
    window_.reset();
    eng::trace::close();
    recording_.close();
    return code;
}

}  // namespace app
