#pragma once
// Plays an animator controller on the object it sits on and the objects below it. Content:
//   {"type": "Animator", "controller": "CharacterAnimator", "unscaledTime": false, "speed": 1}
// The animation system advances every active animator once per frame after the frame steps and
// sequences (scaled frame time, or unscaled for "unscaledTime" animators, e.g. screens), takes
// at most one transition, and writes the pose. Properties the current state does not animate
// return to their rest values (the values when the animator first ran). Headless runs advance
// the same way. Reactivating the object starts the controller afresh (default state, default
// parameters). With a trace open, a trigger that gets set and every state change are written as
// {"event":"anim","who":NAME,"trigger":T} and {"event":"anim","who":NAME,"state":S,"params":{}}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animated_property.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

namespace eng {

class Animator : public Component {
  public:
    const AnimatorController* controller = nullptr;
    bool unscaledTime = false;
    float speed = 1.0f;

    void setController(const AnimatorController* c);

    // Parameters; unknown names are logged once per animator and ignored.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Jumps to a state at once (no crossfade), from a normalised time; unknown states are logged.
    // `layer` is accepted for the callers' sake; controllers have the one layer 0.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // Moves to a state with a crossfade of `seconds`.
    void crossFade(std::string_view state, float seconds, float normalizedTime = 0.0f);

    // The state playing (the new one as soon as a transition starts); "" without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view state) const { return currentStateName() == state; }
    // Time in the current state over its clip's length; keeps growing past 1 (each loop adds 1).
    float normalizedTime() const;
    // Seconds of the current state's clip (1 s for a state without a clip).
    float currentStateLength() const;
    bool isInTransition() const { return fading_; }
    // Length of a clip of the controller by name (screens ask for "Close").
    std::optional<float> clipLength(std::string_view clipName) const;

    // One step of `seconds` (the animation system calls this; tests may step by hand).
    void advance(float seconds);
    // Resolves the clips' objects again and takes the present values as the rest pose.
    void rebind();

    // Objects and properties being animated (tests, tools).
    std::size_t channelCount() const { return channels_.size(); }

  protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    struct Channel {
        Ref<GameObject> target;
        int property;
        int components;
        AnimatedProperty::Blend blend;
        std::size_t offset;  // into rest_ / pose_ / from_
    };
    struct Binding {
        const AnimationTrack* track;
        std::size_t channel;
    };

    void restart();
    void bind();
    int parameter(std::string_view name, AnimatorParameterType type, const char* what) const;
    void enter(int state, float normalizedTime, float fadeSeconds);
    bool conditionsMet(const AnimatorController::Compiled::Transition& t) const;
    bool exitReached(float exitTime, float before, float after) const;
    void evaluate();
    void traceState() const;
    float stateLength(int state) const;

    std::vector<float> params_;
    int state_ = -1;
    float stateTime_ = 0.0f;
    bool fading_ = false;
    bool restartOnEnable_ = false;
    float fadeTime_ = 0.0f;
    float fadeDuration_ = 0.0f;

    bool bound_ = false;
    std::vector<Channel> channels_;
    std::vector<std::vector<Binding>> bindings_;  // per state
    std::vector<float> rest_, pose_, from_;
    mutable std::vector<std::string> warned_;
};

}  // namespace eng
