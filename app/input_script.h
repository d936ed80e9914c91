#pragma once
// Input scripts: JSON lines that say what the finger, the keys and scripted clicks do in which
// frame. Parsed and checked up front, so a bad line stops the run before it starts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/input.h"

namespace app {

struct InputScript {
    std::map<long long, std::vector<eng::InputEvent>> byFrame;
    // A recording of a window run keeps the length of each frame, so a replay steps the same.
    std::map<long long, double> frameSeconds;
    // From a recording's header line: the seed and the build it was made with, and its window.
    std::optional<std::uint32_t> seed;
    std::string build;
    std::optional<std::pair<int, int>> window;

    // Queues the events of one frame into the input layer.
    void deliver(long long frame) const;
    long long lastFrame() const { return byFrame.empty() ? -1 : byFrame.rbegin()->first; }
    // The recorded length of a frame, or `otherwise`.
    double frameTime(long long frame, double otherwise) const;
};

// nullopt and "FILE:LINE: problem" when the file cannot be read or a line is malformed.
std::optional<InputScript> loadInputScript(const std::string& path, std::string& error);
std::optional<InputScript> parseInputScript(const std::string& text, const std::string& name,
                                            std::string& error);

}  // namespace app
