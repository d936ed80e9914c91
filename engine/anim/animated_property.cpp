/*
 * Keeps one process-wide list of properties, each a name with functions that read and write it on
 * a game object as plain floats. The list starts with the transform values and the active flag,
 * and adding, finding and listing all go through it. A name is looked up once and its index kept;
 * the index stays valid because entries are replaced in place or appended, never removed.
 */
#include "engine/anim/animated_property.h"

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"

namespace eng {
namespace {

std::vector<AnimatedProperty>& registry() {
    // A function-local static is built on the first call, so registrations made during static
    // initialisation in other source files work whatever order they run in.
    static std::vector<AnimatedProperty> properties = [] {
        auto vec3 = [](const char* name, AnimatedProperty::Blend blend,
                       glm::vec3 (Transform::*get)() const, void (Transform::*set)(glm::vec3)) {
            return AnimatedProperty{name, 3, blend,
                                    [get](GameObject& go, float* v) {
                                        const glm::vec3 p = (go.transform().*get)();
                                        v[0] = p.x, v[1] = p.y, v[2] = p.z;
                                        return true;
                                    },
                                    [set](GameObject& go, const float* v) {
                                        (go.transform().*set)({v[0], v[1], v[2]});
                                    }};
        };
        std::vector<AnimatedProperty> built;
        using B = AnimatedProperty::Blend;
        built.push_back(
            vec3("position", B::Linear, &Transform::localPosition, &Transform::setLocalPosition));
        // Local Euler angles in degrees (z, then x, then y); keys may wind past 180.
        built.push_back(vec3("rotation", B::Rotation, &Transform::localEulerAngles,
                             &Transform::setLocalEulerAngles));
        built.push_back(
            vec3("scale", B::Linear, &Transform::localScale, &Transform::setLocalScale));
        built.push_back({"active", 1, AnimatedProperty::Blend::Step,
                         [](GameObject& go, float* v) {
                             // The flag travels as 1 or 0 and counts as on only above 0.5, so
                             // exactly 0.5 switches the object off.
                             v[0] = go.activeSelf() ? 1.0f : 0.0f;
                             return true;
                         },
                         [](GameObject& go, const float* v) { go.setActive(v[0] > 0.5f); }});
        return built;
    }();
    return properties;
}

}  // namespace

bool AnimatedProperties::add(AnimatedProperty property) {
    auto& all = registry();
    for (auto& p : all) {
        if (p.name == property.name) {
            p = std::move(property);
            return true;
        }
    }
    all.push_back(std::move(property));
    return true;
}

int AnimatedProperties::find(std::string_view name) {
    const auto& all = registry();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The index must come from find and not be -1. A later add may move the list's storage, so don't
// hold the reference across one.
const AnimatedProperty& AnimatedProperties::get(int index) {
    return registry()[static_cast<std::size_t>(index)];
}

std::vector<std::string> AnimatedProperties::names() {
    std::vector<std::string> out;
    for (const auto& p : registry())
        out.push_back(p.name);
    return out;
}

}  // namespace eng
