#pragma once
// Takes a screenshot of a content scene with the real program in a real window (under Xvfb when
// there is no display) and loads it back for pixel rules.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace picture {

inline bool haveCommand(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs striker on `scene` and writes the last frame to `out`. Returns an error text (empty on
// success); `skip` is set instead when no display can be made here.
inline std::string take(const std::string& scene, int frames, const std::filesystem::path& out,
                        std::string& skip) {
    // A returning player: the consent dialog was answered before, so nothing covers the scene.
    const std::filesystem::path data = out.string() + ".data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"TesselConsent": 1})";
    // The GL driver and the desktop bus keep a few allocations to the end of the process; they
    // are not ours, so the leak checker of sanitizer builds stays out of the child program.
    std::string command = "env ASAN_OPTIONS=detect_leaks=0 " + std::string(STRIKER_BINARY) +
                          " --scene " + scene + " --frames " + std::to_string(frames) +
                          " --window 540x960 --screenshot " + out.string() + " --data-dir " +
                          out.string() + ".data > " + out.string() + ".log 2>&1";
    if (!std::getenv("DISPLAY")) {
        if (!haveCommand("xvfb-run")) {
            skip = "no display and no xvfb-run to make one";
            return {};
        }
        command = "xvfb-run -a -s '-screen 0 1024x1200x24' " + command;
    }
    const int rc = std::system(command.c_str());
    if (rc != 0)
        return "striker failed (" + std::to_string(rc) + "), see " + out.string() + ".log";
    return {};
}

}  // namespace picture
