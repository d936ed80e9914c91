/*
 * Keeps every group volume in one process-wide map and combines a group with the master on
 * request.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <map>

namespace eng {
namespace {

// Built on the first call, whatever the static initialization order.
std::map<std::string, float, std::less<>>& groups() {
    static std::map<std::string, float, std::less<>> g;
    return g;
}

}  // namespace

void AudioMixer::setVolume(std::string_view group, float v) {
    groups()[std::string(group.empty() ? kMaster : group)] = std::clamp(v, 0.0f, 1.0f);
}

float AudioMixer::volume(std::string_view group) {
    auto it = groups().find(group.empty() ? std::string_view(kMaster) : group);
    return it == groups().end() ? 1.0f : it->second;
}

float AudioMixer::gain(std::string_view group) {
    const float master = volume(kMaster);
    // Master counts once: at 0.5 it yields 0.5 here, where multiplying would square it to 0.25.
    if (group.empty() || group == kMaster)
        return master;
    return master * volume(group);
}

void AudioMixer::reset() {
    groups().clear();
}

}  // namespace eng
