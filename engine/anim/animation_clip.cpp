/*
 * Reads animation clips from JSON and works out track values at a given time. The decoders check
 * tracks and poses as they are read and store each property as a registry index, so properties
 * must be registered first. On first use a clip turns its poses into ordinary tracks beside the
 * explicit ones, fixes its duration and caches both. A running time is folded into the clip's
 * range before the tracks are sampled with it.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/animated_property.h"
#include "engine/assets/reflect.h"

namespace eng {
namespace {

// Keeps the duration above zero, since clipTime passes it to fmod as the divisor and a zero there
// gives NaN.
constexpr float kMinDuration = 0.001f;

[[maybe_unused]] const bool registered =
    registerEnum<Interpolation>({{"default", Interpolation::Default},
                                 {"linear", Interpolation::Linear},
                                 {"smooth", Interpolation::Smooth},
                                 {"spline", Interpolation::Spline},
                                 {"step", Interpolation::Step}}) &&
    reflect<AnimationClip>("AnimationClip")
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("interpolation", &AnimationClip::interpolation)
        .field("tracks", &AnimationClip::tracks)
        .field("poses", &AnimationClip::poses);

bool readInterpolation(const nlohmann::json& j, Interpolation& out) {
    if (!j.is_string())
        return false;
    for (const auto& [name, value] : *EnumRegistry::instance().values(typeid(Interpolation))) {
        if (name == j.get<std::string>()) {
            out = static_cast<Interpolation>(value);
            return true;
        }
    }
    return false;
}

// Slope at key i for the spline; looping clips whose keys span the whole clip wrap around.
float slope(const AnimationTrack& t, int i, int c, bool wrap, float length) {
    const int n = static_cast<int>(t.times.size());
    const int k = t.components;
    auto value = [&](int key) { return t.values[static_cast<std::size_t>(key * k + c)]; };
    int prev = i - 1, next = i + 1;
    float prevTime = 0, nextTime = 0;
    // An end key has a neighbour on one side only; without wrapping its slope is 0, so the curve
    // flattens out there.
    if (prev < 0 || next >= n) {
        if (!wrap)
            return 0.0f;
        // The first and last keys are the same pose; step over to the other end.
        if (prev < 0) {
            // The last key repeats the first, so the neighbour before key 0 is key n - 2, moved
            // back one length. With keys at 0, 0.3, 0.8 and 1 and length 1, it sits at 0.8 - 1 =
            // -0.2, and the span to 0.3 is 0.5.
            prev = n - 2;
            prevTime = t.times[static_cast<std::size_t>(prev)] - length;
            nextTime = t.times[static_cast<std::size_t>(next)];
        } else {
            next = 1;
            prevTime = t.times[static_cast<std::size_t>(prev)];
            nextTime = t.times[static_cast<std::size_t>(next)] + length;
        }
    } else {
        prevTime = t.times[static_cast<std::size_t>(prev)];
        nextTime = t.times[static_cast<std::size_t>(next)];
    }
    const float span = nextTime - prevTime;
    return span > 1e-6f ? (value(next) - value(prev)) / span : 0.0f;
}

}  // namespace

// Writes one float per component to out, which must have room for them, or nothing when there are
// no keys. Times outside the keys hold the nearest end value.
void AnimationTrack::sample(float time, Interpolation mode, bool loop, float length,
                            float* out) const {
    const int n = static_cast<int>(times.size());
    const int k = components;
    if (n == 0)
        return;
    auto at = [&](int key, int c) { return values[static_cast<std::size_t>(key * k + c)]; };
    if (n == 1 || time <= times.front()) {
        for (int c = 0; c < k; ++c)
            out[c] = at(0, c);
        return;
    }
    if (time >= times.back()) {
        for (int c = 0; c < k; ++c)
            out[c] = at(n - 1, c);
        return;
    }
    // The time now lies strictly between the first and last key, so upper_bound finds a key from 1
    // to n - 1. With keys at 0, 1, 1 and 2, time 1 gives i1 = 3 and i0 = 2: the later of two equal
    // keys wins, which allows a sudden jump.
    const int i1 =
        static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const int i0 = i1 - 1;
    const float t0 = times[static_cast<std::size_t>(i0)];
    const float t1 = times[static_cast<std::size_t>(i1)];
    const float span = t1 - t0;
    const float s = span > 1e-6f ? (time - t0) / span : 1.0f;
    // Wrapping needs keys at both ends of the clip and at least three of them; with two, the
    // neighbour found for an end key would be that key itself.
    const bool wrap =
        loop && n > 2 && std::abs(times.front()) < 1e-4f && std::abs(times.back() - length) < 1e-4f;
    for (int c = 0; c < k; ++c) {
        const float a = at(i0, c), b = at(i1, c);
        switch (mode) {
            case Interpolation::Step:
                out[c] = a;
                break;
            case Interpolation::Smooth:
                out[c] = a + (b - a) * (s * s * (3.0f - 2.0f * s));
                break;
            case Interpolation::Spline: {
                // The slope is per second; multiplying by span turns it into the per-segment
                // tangent that the Hermite weights below expect.
                const float m0 = slope(*this, i0, c, wrap, length) * span;
                const float m1 = slope(*this, i1, c, wrap, length) * span;
                const float s2 = s * s, s3 = s2 * s;
                out[c] = (2 * s3 - 3 * s2 + 1) * a + (s3 - 2 * s2 + s) * m0 +
                         (-2 * s3 + 3 * s2) * b + (s3 - s2) * m1;
                break;
            }
            default:
                out[c] = a + (b - a) * s;
                break;
        }
    }
}

float AnimationClip::duration() const {
    build();
    return duration_;
}

const std::vector<AnimationTrack>& AnimationClip::allTracks() const {
    build();
    return merged_;
}

// When looping with a duration of 2, 5 becomes 1 and -0.5 becomes 1.5, because fmod keeps the
// sign; the duration itself becomes 0. A clip that doesn't loop holds its first or last moment
// instead.
float AnimationClip::clipTime(float stateSeconds) const {
    const float d = duration();
    if (loop) {
        const float t = std::fmod(stateSeconds, d);
        return t < 0 ? t + d : t;
    }
    return std::clamp(stateSeconds, 0.0f, d);
}

void AnimationClip::build() const {
    if (built_)
        return;
    // The result is kept, so changing tracks, poses or length after the first call no longer
    // alters the merged tracks or the duration.
    built_ = true;
    merged_ = tracks;
    // One track per (property, bone) named by any pose, keyed at the poses that name it.
    std::map<std::pair<int, std::string>, std::size_t> byBone;
    std::vector<const PoseKey*> ordered;
    for (const auto& p : poses)
        ordered.push_back(&p);
    // Poses may be listed in any order, but sample's search needs ascending times. The stable sort
    // keeps the listed order for poses at equal times.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const PoseKey* a, const PoseKey* b) { return a->time < b->time; });
    for (const PoseKey* pose : ordered) {
        for (const auto& e : pose->entries) {
            // For a new bone, merged_.size() is the index its track gets when pushed below. An
            // index is stored rather than a pointer because push_back may move the tracks.
            auto [it, added] = byBone.try_emplace({e.propertyIndex, e.path}, merged_.size());
            if (added) {
                AnimationTrack t;
                t.path = e.path;
                t.propertyIndex = e.propertyIndex;
                t.property = AnimatedProperties::get(e.propertyIndex).name;
                t.components = 3;
                merged_.push_back(std::move(t));
            }
            AnimationTrack& t = merged_[it->second];
            t.times.push_back(pose->time);
            t.values.insert(t.values.end(), {e.value.x, e.value.y, e.value.z});
        }
    }
    float last = 0.0f;
    for (const auto& t : merged_) {
        if (!t.times.empty())
            last = std::max(last, t.times.back());
    }
    // A positive length wins even over later keys: keys up to 1.2 give a duration of 1 with length
    // 1, and 1.2 with length 0.
    duration_ = std::max(length > 0.0f ? length : last, kMinDuration);
}

// Each failed check reports through ctx and returns an empty setter, so a partly read track is
// never handed on.
Setter<AnimationTrack> Codec<AnimationTrack>::decode(const nlohmann::json& j, DecodeContext& ctx) {
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string() ||
        !j.contains("keys") || !j["keys"].is_array()) {
        ctx.error("a track needs \"property\" and \"keys\"");
        return {};
    }
    AnimationTrack t;
    if (j.contains("path")) {
        if (!j["path"].is_string()) {
            ctx.error("a track's \"path\" must be a string");
            return {};
        }
        t.path = j["path"].get<std::string>();
    }
    t.property = j["property"].get<std::string>();
    t.propertyIndex = AnimatedProperties::find(t.property);
    if (t.propertyIndex < 0) {
        ctx.error("unknown animated property '" + t.property + "'");
        return {};
    }
    t.components = AnimatedProperties::get(t.propertyIndex).components;
    if (j.contains("interpolation") && !readInterpolation(j["interpolation"], t.interpolation)) {
        ctx.error("unknown interpolation " + j["interpolation"].dump());
        return {};
    }
    for (const auto& key : j["keys"]) {
        if (!key.is_array() || key.size() != static_cast<std::size_t>(1 + t.components)) {
            ctx.error("a '" + t.property + "' key is [time, " + std::to_string(t.components) +
                      " values], got " + key.dump());
            return {};
        }
        for (const auto& v : key) {
            if (!v.is_number()) {
                ctx.error("key values must be numbers, got " + key.dump());
                return {};
            }
        }
        const float time = key[0].get<float>();
        // Equal times pass; only going backwards is refused, since sample's binary search relies
        // on the order.
        if (!t.times.empty() && time < t.times.back()) {
            ctx.error("track '" + t.path + "' " + t.property + ": keys must be in time order");
            return {};
        }
        t.times.push_back(time);
        for (int c = 0; c < t.components; ++c)
            t.values.push_back(key[static_cast<std::size_t>(1 + c)].get<float>());
    }
    if (t.times.empty()) {
        ctx.error("track '" + t.path + "' " + t.property + " has no keys");
        return {};
    }
    return constantSetter(std::move(t));
}

Setter<PoseKey> Codec<PoseKey>::decode(const nlohmann::json& j, DecodeContext& ctx) {
    if (!j.is_object() || !j.contains("t") || !j["t"].is_number()) {
        ctx.error("a pose needs a time \"t\"");
        return {};
    }
    PoseKey pose;
    pose.time = j["t"].get<float>();
    for (const auto& [key, bones] : j.items()) {
        if (key == "t")
            continue;
        const int property = AnimatedProperties::find(key);
        // The clip's build step gives every pose track three components, so a property of another
        // size, such as "active", is refused here.
        if (property < 0 || AnimatedProperties::get(property).components != 3 ||
            !bones.is_object()) {
            ctx.error("a pose holds \"rotation\", \"position\" or \"scale\" objects, not '" + key +
                      "'");
            return {};
        }
        for (const auto& [bone, value] : bones.items()) {
            glm::vec3 v;
            static const char* const names[] = {"x", "y", "z"};
            if (!codec::readFloats(value, &v.x, 3, names)) {
                ctx.error("pose at " + std::to_string(pose.time) + ": '" + bone +
                          "' needs 3 numbers");
                return {};
            }
            pose.entries.push_back({property, bone, v});
        }
    }
    return constantSetter(std::move(pose));
}

}  // namespace eng
