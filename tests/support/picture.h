#pragma once
// Takes a screenshot of a content scene with the real program in a real window (under Xvfb when
// there is no display) and loads it back for pixel rules.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "tests/support/scratch.h"

namespace picture {

inline bool haveCommand(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs striker on `scene` and writes the last frame to `out`. Returns an error text (empty on
// success); `skip` is set instead when no display can be made here.
// `extraArgs` go to the program as they are (an input script, a window size).
inline std::string take(const std::string& scene, int frames, const std::filesystem::path& out,
                        std::string& skip, const std::string& extraArgs = "") {
    // A returning player: the consent dialog was answered before, so nothing covers the scene.
    const std::filesystem::path data = out.string() + ".data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"TesselConsent": 1})";
    // The GL driver and the desktop bus keep a few allocations to the end of the process; they
    // are not ours, so the leak checker of sanitizer builds stays out of the child program.
    std::string command = "env ASAN_OPTIONS=detect_leaks=0 " + std::string(STRIKER_BINARY) +
                          " --scene " + scene + " --frames " + std::to_string(frames) +
                          " --window 540x960 --screenshot " + out.string() + " --data-dir " +
                          out.string() + ".data " + extraArgs + " > " + out.string() + ".log 2>&1";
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

struct Rgb {
    int r, g, b;
};

// A screenshot taken once per test suite and read back pixel by pixel; the picture, its log and
// the run's data folder live in a scratch folder that goes with the shot.
struct Shot {
    std::optional<scratch::Dir> dir;
    std::filesystem::path path;
    std::string failure;
    std::string skip;
    eng::Texture image;

    void takeOnce(const std::string& scene, int frames, const std::string& extraArgs = "") {
        dir.emplace("shot");
        path = *dir / (scene + ".png");
        failure = take(scene, frames, path, skip, extraArgs);
        if (!failure.empty() || !skip.empty())
            return;
        auto loaded = eng::textures::loadPng(path, &failure);
        if (loaded)
            image = std::move(*loaded);
    }
    bool ready() const { return failure.empty() && skip.empty() && image.width > 0; }
    // Pixel at a window position (origin bottom-left), clamped to the picture.
    Rgb at(float sx, float sy) const {
        const int x = std::clamp(static_cast<int>(sx), 0, image.width - 1);
        const int y = std::clamp(static_cast<int>(sy), 0, image.height - 1);
        const std::uint8_t* p = const_cast<eng::Texture&>(image).pixel(x, y);
        return {p[0], p[1], p[2]};
    }
};

}  // namespace picture
