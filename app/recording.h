#pragma once
// Recording a run's input as an input script: a header line with the seed, the build and the
// window, then what the player did frame by frame (pointer, click and key lines) and, for a
// window run, each frame's length, so that `--input` plays the run again exactly.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace app {

// Names this program's build: a digest of its own executable, so two builds never pass for one.
std::string buildId();

class Recording {
  public:
    // False (and a message) when the file cannot be written.
    bool open(const std::string& path, std::uint32_t seed, int width, int height,
              std::string& error);
    bool isOpen() const { return out_.is_open(); }
    // The length of frame `frame` in a window run.
    void frameTime(long long frame, double seconds);
    // What the frame's input was.
    void events(long long frame, const std::vector<eng::InputEvent>& applied);
    void close();

  private:
    std::ofstream out_;
};

}  // namespace app
