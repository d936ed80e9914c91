#pragma once
// Named properties that clip tracks can animate. The engine registers the transform and active
// flag; other layers add their own at start-up (the interface adds "Image.color",
// "CanvasGroup.alpha", ...):
//
//   [[maybe_unused]] const bool registered = eng::AnimatedProperties::add(
//       {"CanvasGroup.alpha", 1, eng::AnimatedProperty::Blend::Linear,
//        [](eng::GameObject& go, float* v) {            // read (rest pose); false = not there
//            auto* g = go.getComponent<CanvasGroup>(); if (!g) return false; v[0] = g->alpha;
//            return true; },
//        [](eng::GameObject& go, const float* v) {      // write
//            if (auto* g = go.getComponent<CanvasGroup>()) g->alpha = v[0]; }});
//
// Registration must happen during static initialisation (or before the first clip is loaded),
// because clip files are checked against the registry when they are read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

struct AnimatedProperty {
    static constexpr int kMaxComponents = 4;
    // How two poses mix during a crossfade: Linear per component, Rotation as orientations
    // (Euler angles in degrees, mixed along the shortest turn), Step switches halfway (flags).
    enum class Blend { Linear, Rotation, Step };

    std::string name;
    int components = 1;
    Blend blend = Blend::Linear;
    // Reads the current value; false when the object lacks what the property needs.
    std::function<bool(GameObject&, float*)> read;
    std::function<void(GameObject&, const float*)> write;
};

class AnimatedProperties {
  public:
    // Replaces a property of the same name. Always returns true (for static registration).
    static bool add(AnimatedProperty property);
    // Index for fast lookups, or -1.
    static int find(std::string_view name);
    static const AnimatedProperty& get(int index);
    static std::vector<std::string> names();
};

}  // namespace eng
