#pragma once
// The `striker` command line (the automation interface).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::uint32_t seed = 1;
    bool seedGiven = false;
    std::string dataDir;
    std::string remoteConfig;
    std::string ads = "grant";
    std::string input;
    std::string trace;
    std::string dumpState;
    std::string screenshot;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;
    std::string scene;
    std::string contentOverlay;
    bool dev = false;
    bool autoplay = false;
    float autoplaySkill = 0.8f;
    std::string record;
    int maxFps = -1;          // frame-rate cap of a window run, 0 for none, -1 for the game's own
    int msaa = -1;            // samples per pixel of the window, -1 for the renderer's choice
    bool smoothEdges = true;  // the scene's edges smoothed where there is no multisampling
    bool help = false;
};

// Parses argv (without the program name); on failure returns nullopt and a message.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();

}  // namespace app
