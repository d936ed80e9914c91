#pragma once
// State machine of an animator, defined in content (type "AnimatorController"):
//
//   {"type": "AnimatorController", "name": "CharacterAnimator", "defaultState": "Idle",
//    "parameters": [{"name": "run", "type": "Trigger"}, {"name": "goal_index", "type": "Int"}],
//    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run", "speed": 1.2}],
//    "transitions": [
//      {"from": "Any", "to": "Run", "when": ["run"], "duration": 0.12},
//      {"from": "Kick", "to": "Idle", "exitTime": 1.0, "duration": 0.2},
//      {"from": "Any", "to": "Goal_1", "when": ["goal", ["goal_index", "==", 1]]}]}
//
// A condition is a parameter name (trigger set or bool true), "!name" (bool false) or
// [name, op, value] with op one of == != > <. "from": "Any" (any state) transitions are checked
// before the current state's own, in file order; an any-state transition does not re-enter the
// state it leads to unless "toSelf" is true. "exitTime" (normalised) makes a transition wait for
// the state to reach it; "duration" is the crossfade in seconds; "offset" the normalised time the
// new state starts from. Triggers used by a transition are consumed when it is taken.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/assets/asset.h"
#include "engine/assets/codec.h"

namespace eng {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
};

struct AnimatorTransition {
    std::string from;  // "Any" for any state
    std::string to;
    std::vector<AnimatorCondition> when;
    float exitTime = -1.0f;  // negative: no exit time
    float duration = 0.1f;
    float offset = 0.0f;
    bool toSelf = false;
};

class AnimatorController : public Asset {
  public:
    static constexpr const char* kAnyState = "Any";

    std::string defaultState;  // empty: the first state
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // Indices resolved once; problems are logged once and the faulty parts left out.
    struct Compiled {
        struct Condition {
            int parameter;
            ConditionMode mode;
            float threshold;
        };
        struct Transition {
            int to;
            std::vector<Condition> conditions;
            float exitTime, duration, offset;
            bool toSelf;
        };
        int defaultState = -1;
        std::vector<Transition> anyState;
        std::vector<std::vector<Transition>> byState;
        std::vector<std::string> errors;
    };
    const Compiled& compiled() const;
    void invalidate() { compiled_.reset(); }

    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
    // Length in seconds of a clip the controller uses, by the clip's name.
    std::optional<float> clipLength(std::string_view clipName) const;

  private:
    mutable std::optional<Compiled> compiled_;
};

// A transition with any faulty entry is rejected whole, so that a condition that could not be
// read never leaves a transition that fires without it.
template <>
struct Codec<AnimatorTransition> : PlainCopy<AnimatorTransition> {
    static Setter<AnimatorTransition> decode(const nlohmann::json& j, DecodeContext& ctx);
};
template <>
struct Codec<AnimatorCondition> : PlainCopy<AnimatorCondition> {
    static Setter<AnimatorCondition> decode(const nlohmann::json& j, DecodeContext& ctx);
};

}  // namespace eng
