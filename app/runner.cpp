#include "app/runner.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/input_script.h"
#include "engine/assets/template.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/platform/data_folder.h"
#include "game/core/start_up.h"
#include "game/services/local_service.h"

namespace app {
namespace {

constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

bool writeDump(const std::string& target) {
    nlohmann::json dump = eng::stateDump::collect();
    dump["engine"] = {{"frames", eng::Time::frameCount()},
                      {"scene", eng::SceneManager::instance().activeScene()},
                      {"time", eng::Time::time()},
                      {"timeScale", eng::Time::timeScale()}};
    const std::string text = dump.dump(2) + "\n";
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
    if (!options.headless) {
        std::cerr << "striker: the game window is not there yet; run with --headless\n";
        return 1;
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
    }
    if (!options.trace.empty() && !eng::trace::open(options.trace, &error)) {
        std::cerr << "striker: " << error << "\n";
        return 2;
    }
    if (!options.dataDir.empty())
        eng::dataFolder::set(options.dataDir);
    eng::Application::setHeadless(options.headless);
    eng::Application::setDevelopment(options.dev);
    eng::Random::seed(options.seed);
    eng::Input::setScreenSize({options.windowWidth, options.windowHeight});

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

    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (eng::Application::quitRequested())
            break;
        script.deliver(frame);
        eng::Engine::instance().frame(kHeadlessFrameSeconds);
    }

    int code = 0;
    if (!options.dumpState.empty() && !writeDump(options.dumpState)) {
        std::cerr << "striker: cannot write the state dump " << options.dumpState << "\n";
        code = 2;
    }
    eng::Engine::instance().shutdown();
    eng::trace::close();
    return code;
}

}  // namespace app
