/*
 * Registers the animator types with the reflection system, turns conditions and transitions from
 * JSON into setters, and resolves a controller's names into indices. Content is decoded first into
 * lists that refer to states and parameters by name. The first call to compiled() then looks those
 * names up, sorts the transitions by source state and caches the result. Code that edits the
 * public lists after that call must call invalidate(), or compiled() keeps returning the old
 * indices.
 */
#include "engine/anim/animator_controller.h"

#include "engine/assets/reflect.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// Only the side effects of this initialiser matter: it runs at program start and fills the
// registries. The && chain runs left to right and stops at the first step that yields false.
// AnimatorCondition is absent because its codec reads the JSON by hand.
[[maybe_unused]] const bool registered =
    registerEnum<AnimatorParameterType>({{"Trigger", AnimatorParameterType::Trigger},
                                         {"Bool", AnimatorParameterType::Bool},
                                         {"Int", AnimatorParameterType::Int},
                                         {"Float", AnimatorParameterType::Float}}) &&
    reflect<AnimatorParameter>("AnimatorParameter")
        .field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("default", &AnimatorParameter::defaultValue) &&
    reflect<AnimatorState>("AnimatorState")
        .field("name", &AnimatorState::name)
        .field("clip", &AnimatorState::clip)
        .field("speed", &AnimatorState::speed) &&
    reflect<AnimatorTransition>("AnimatorTransition")
        .field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("when", &AnimatorTransition::when)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("duration", &AnimatorTransition::duration)
        .field("offset", &AnimatorTransition::offset)
        .field("toSelf", &AnimatorTransition::toSelf) &&
    reflect<AnimatorController>("AnimatorController")
        .field("defaultState", &AnimatorController::defaultState)
        .field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions);

}  // namespace

// Linear search that returns the first match, or -1. compiled() relies on the first-match rule to
// spot duplicates.
int AnimatorController::stateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::parameterIndex(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName)
            return static_cast<int>(i);
    }
    return -1;
}

// Takes the clip's name, not the state's. States without a clip are skipped, and nullopt means
// that no state uses such a clip.
std::optional<float> AnimatorController::clipLength(std::string_view clipName) const {
    for (const auto& s : states) {
        if (s.clip && s.clip->name == clipName)
            return s.clip->duration();
    }
    return std::nullopt;
}

// Problems are logged while the result is built, so the cache also keeps them from being logged
// again on each call. The returned reference is valid until invalidate() is called.
const AnimatorController::Compiled& AnimatorController::compiled() const {
    if (compiled_)
        return *compiled_;
    Compiled c;
    auto fail = [&](const std::string& problem) {
        c.errors.push_back(problem);
        log::error("Animator controller '", name, "': ", problem);
    };
    // A lookup by name finds the first holder, so a later duplicate gets an index other than its
    // own: with run, jump, run, i = 2 finds 0 and is reported. The duplicate stays in the list,
    // but names resolve to the first.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameterIndex(parameters[i].name) != static_cast<int>(i))
            fail("parameter '" + parameters[i].name + "' is declared twice");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (stateIndex(states[i].name) != static_cast<int>(i))
            fail("state '" + states[i].name + "' is declared twice");
    }
    // One list per state, even if it stays empty, so that a state index can be used here directly.
    c.byState.resize(states.size());
    if (!states.empty()) {
        // With no states at all defaultState stays -1, so users of the result must expect that.
        // Otherwise it ends as a valid index, since an unknown name is reported and falls back to
        // state 0.
        c.defaultState = defaultState.empty() ? 0 : stateIndex(defaultState);
        if (c.defaultState < 0) {
            fail("no default state '" + defaultState + "'");
            c.defaultState = 0;
        }
    }
    for (const auto& t : transitions) {
        const std::string what = "transition " + t.from + " -> " + t.to;
        Compiled::Transition ct{stateIndex(t.to), {}, t.exitTime, t.duration, t.offset, t.toSelf};
        const bool any = t.from == kAnyState;
        // Here -1 stands both for "Any" and for an unknown source, so the check below needs the
        // flag as well.
        const int from = any ? -1 : stateIndex(t.from);
        bool ok = ct.to >= 0 && (any || from >= 0);
        if (!ok)
            fail(what + ": no such state");
        for (const auto& cond : t.when) {
            const int p = parameterIndex(cond.parameter);
            if (p < 0) {
                fail(what + ": no parameter '" + cond.parameter + "'");
                ok = false;
                // Carries on with the remaining conditions so that each bad one is reported. The
                // transition is still dropped as a whole, since without the missing condition it
                // would fire too easily.
                continue;
            }
            ct.conditions.push_back({p, cond.mode, cond.threshold});
        }
        if (!ok)
            continue;
        if (any)
            c.anyState.push_back(std::move(ct));
        else
            c.byState[static_cast<std::size_t>(from)].push_back(std::move(ct));
    }
    compiled_ = std::move(c);
    return *compiled_;
}

Setter<AnimatorTransition> Codec<AnimatorTransition>::decode(const nlohmann::json& j,
                                                             DecodeContext& ctx) {
    std::vector<std::string> problems;
    // Errors go to a list of their own first, because ctx.errors may already hold problems from
    // elsewhere and could not show whether this transition failed. They are passed on below.
    // Referenced paths go straight to the caller's list.
    DecodeContext local{ctx.file, ctx.path, &problems, ctx.referencedPaths};
    const TypeInfo* info = TypeRegistry::instance().find(typeid(AnimatorTransition));
    FieldApply apply = info->decodeFields(j, local);
    if (ctx.errors)
        ctx.errors->insert(ctx.errors->end(), problems.begin(), problems.end());
    if (!apply || !problems.empty())
        return {};
    return [apply](AnimatorTransition& out, InstanceContext& ic) { apply(&out, ic); };
}

Setter<AnimatorCondition> Codec<AnimatorCondition>::decode(const nlohmann::json& j,
                                                           DecodeContext& ctx) {
    AnimatorCondition c;
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        // "!run" becomes the parameter "run" with IfNot. The prefix has this meaning only in the
        // string form.
        if (!text.empty() && text[0] == '!') {
            c.mode = ConditionMode::IfNot;
            text.erase(0, 1);
        }
        c.parameter = text;
    } else if (j.is_array() && j.size() == 3 && j[0].is_string() && j[1].is_string() &&
               j[2].is_number()) {
        c.parameter = j[0].get<std::string>();
        const std::string op = j[1].get<std::string>();
        // ["goal_index", "==", 1] gives the parameter goal_index, mode Equals and threshold 1.
        c.threshold = j[2].get<float>();
        if (op == "==")
            c.mode = ConditionMode::Equals;
        else if (op == "!=")
            c.mode = ConditionMode::NotEqual;
        else if (op == ">")
            c.mode = ConditionMode::Greater;
        else if (op == "<")
            c.mode = ConditionMode::Less;
        else {
            ctx.error("unknown condition operator '" + op + "'");
            return {};
        }
    } else {
        ctx.error("a condition is \"name\", \"!name\" or [name, op, value], got " + j.dump());
        return {};
    }
    // Catches "", a lone "!" and a list whose first entry is an empty string.
    if (c.parameter.empty()) {
        ctx.error("a condition needs a parameter name");
        return {};
    }
    return constantSetter(std::move(c));
}

}  // namespace eng
