#pragma once
// Keyframed clips: tracks that move named properties (animated_property.h) of objects below an
// animator. Content form (content/assets/**, type "AnimationClip"):
//
//   {"type": "AnimationClip", "name": "Close", "length": 0.2, "loop": false,
//    "interpolation": "linear" | "smooth" | "spline" | "step",
//    "tracks": [{"path": "Panel", "property": "scale", "keys": [[0, 1,1,1], [0.2, 0.9,0.9,0.9]],
//                "interpolation": "smooth"}],
//    "poses": [{"t": 0, "rotation": {"LegL": [-30, 0, 0]}, "position": {"Hips": [0, 0.7, 0]}}]}
//
// A key is [time, value...] with as many values as the property has components. "poses" is a
// shorter way to write pose clips: each entry is a key pose at time t for the bones it names; a
// bone gets keys only at the poses that name it. A path is relative to the animator's object
// ("" is that object); a bare name that is not a direct child is looked up anywhere below it,
// so rig bones can be named without their chain. "length" 0 means the time of the last key.
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/codec.h"

namespace eng {

enum class Interpolation {
    Default,  // the clip's own setting (tracks only)
    Linear,
    Smooth,  // eases in and out of every key
    Spline,  // smooth curve through the keys (Catmull-Rom); ends ease out, loops wrap
    Step,
};

struct AnimationTrack {
    std::string path;
    std::string property;
    int propertyIndex = -1;
    int components = 0;
    Interpolation interpolation = Interpolation::Default;
    std::vector<float> times;
    std::vector<float> values;  // `components` values per key

    // Writes the value at `time` (inside [0, length]) into out[0..components).
    void sample(float time, Interpolation mode, bool loop, float length, float* out) const;
};

struct PoseKey {
    float time = 0.0f;
    // (property index, bone path, value) for each bone the pose names.
    struct Entry {
        int propertyIndex;
        std::string path;
        glm::vec3 value;
    };
    std::vector<Entry> entries;
};

class AnimationClip : public Asset {
  public:
    float length = 0.0f;
    bool loop = false;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<AnimationTrack> tracks;
    std::vector<PoseKey> poses;

    // Seconds: `length`, or the time of the last key when it is 0 (never below 1 ms).
    float duration() const;
    // The tracks with the poses turned into tracks; built on first use.
    const std::vector<AnimationTrack>& allTracks() const;
    // Clip time for a state time: wrapped when looping, held at the ends otherwise.
    float clipTime(float stateSeconds) const;
    // Call after changing tracks or poses in code.
    void invalidate() { built_ = false; }

  private:
    void build() const;
    mutable bool built_ = false;
    mutable float duration_ = 0.0f;
    mutable std::vector<AnimationTrack> merged_;
};

template <>
struct Codec<AnimationTrack> : PlainCopy<AnimationTrack> {
    static Setter<AnimationTrack> decode(const nlohmann::json& j, DecodeContext& ctx);
};
template <>
struct Codec<PoseKey> : PlainCopy<PoseKey> {
    static Setter<PoseKey> decode(const nlohmann::json& j, DecodeContext& ctx);
};

}  // namespace eng
