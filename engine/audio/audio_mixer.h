#pragma once
// Mixer groups: named volumes that every source of the group is multiplied by, under the
// "Master" group that all sources go through. Unknown groups have volume 1.
#include <string>
#include <string_view>

namespace eng {

class AudioMixer {
  public:
    static constexpr const char* kMaster = "Master";

    static void setVolume(std::string_view group, float volume);
    static float volume(std::string_view group);
    // Master volume times the group's (a source without a group is in Master only).
    static float gain(std::string_view group);
    // Every group back to 1.
    static void reset();
};

}  // namespace eng
