/*
 * Exposes the four tutorial values twice: as reflected fields, and as animated properties that a
 * clip can read and write on a game object. Both registrations run during static initialisation,
 * and the component itself only stores the numbers.
 */
#include "game/levels/tutorial_values.h"

#include "engine/anim/animated_property.h"
#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"

namespace {

[[maybe_unused]] const bool registered = eng::reflect<TutorialValues>("TutorialValues")
                                             .field("charge", &TutorialValues::charge)
                                             .field("rotation", &TutorialValues::rotation)
                                             .field("lineLength", &TutorialValues::lineLength)
                                             .field("angle", &TutorialValues::angle);

// The demonstration loop is an animation clip that moves these values.
bool Animate(const char* name, float TutorialValues::*value) {
    // Registers a getter and a setter that each exchange one float. They capture the member
    // pointer by value, so they stay valid after Animate returns.
    return eng::AnimatedProperties::add({name, 1, eng::AnimatedProperty::Blend::Linear,
                                         [value](eng::GameObject& go, float* v) {
                                             const auto* t = go.getComponent<TutorialValues>();
                                             // False tells the caller that this object has no such
                                             // value; the setter ignores such objects instead.
                                             if (!t)
                                                 return false;
                                             v[0] = t->*value;
                                             return true;
                                         },
                                         [value](eng::GameObject& go, const float* v) {
                                             if (auto* t = go.getComponent<TutorialValues>())
                                                 t->*value = v[0];
                                         }});
}

// The && chain stops at the first registration that returns false, leaving the later ones out.
[[maybe_unused]] const bool animated =
    Animate("TutorialValues.charge", &TutorialValues::charge) &&
    Animate("TutorialValues.rotation", &TutorialValues::rotation) &&
    Animate("TutorialValues.lineLength", &TutorialValues::lineLength) &&
    Animate("TutorialValues.angle", &TutorialValues::angle);

}  // namespace
