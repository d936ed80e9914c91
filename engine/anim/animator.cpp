/*
 * Runs a controller's state machine and writes the resulting pose to the scene. Each advance
 * starts the default state if none is running, binds the clips' tracks to objects if needed, moves
 * the state time, takes at most one transition and then evaluates. Binding gives every animated
 * property a slice of one flat float array, and the rest, current and fade-start poses share that
 * layout, so one offset serves all three. A state index of -1 means not started; the parameter
 * setters, play and crossFade start the controller themselves, so they work before the first
 * advance.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/animation_system.h"
#include "engine/assets/reflect.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/math/quat.h"

namespace eng {
namespace {

// Initialised for its side effect: it registers the type and the three fields under the names
// content uses.
[[maybe_unused]] const bool registered = reflect<Animator>("Animator")
                                             .field("controller", &Animator::controller)
                                             .field("unscaledTime", &Animator::unscaledTime)
                                             .field("speed", &Animator::speed);

// Gives currentStateName, which returns a reference, an empty string that outlives the call.
const std::string& emptyName() {
    static const std::string empty;
    return empty;
}

// An exact path wins over the deep search, and a path with a slash is never searched for deeper
// down. Null tells bind to warn and drop the track.
GameObject* resolvePath(GameObject& root, const std::string& path) {
    if (path.empty())
        return &root;
    if (Transform* t = root.transform().find(path))
        return &t->gameObject();
    if (path.find('/') == std::string::npos) {
        if (Transform* t = root.transform().findDeep(path))
            return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

// Only marks the old state and bindings as stale. The next setter call or advance starts the new
// controller with its default parameters, and the next advance or crossFade binds its clips.
void Animator::setController(const AnimatorController* c) {
    controller = c;
    bound_ = false;
    state_ = -1;
}

// The flag is set only by an earlier disable, so parameters or a state set before the first enable
// survive it.
void Animator::onEnable() {
    // A reactivated animator starts afresh, as a new one would.
    if (restartOnEnable_)
        state_ = -1;
    restartOnEnable_ = false;
    AnimationSystem::instance().add(this);
}

void Animator::onDisable() {
    restartOnEnable_ = true;
    // Asks for an existing system only, so that switching off does not create one just to leave
    // it.
    if (AnimationSystem* s = AnimationSystem::existing())
        s->remove(this);
}

// Leaves the system even when no disable came first; removing an animator that is not listed does
// nothing.
void Animator::onDestroy() {
    onDisable();
}

// Does nothing once a state is running, which is why callers can invoke it freely. Parameters go
// back to their defaults only here, when the controller starts.
void Animator::restart() {
    if (state_ >= 0 || !controller || controller->states.empty())
        return;
    params_.clear();
    for (const auto& p : controller->parameters)
        params_.push_back(p.defaultValue);
    state_ = controller->compiled().defaultState;
    stateTime_ = 0.0f;
    fading_ = false;
}

// Finds a parameter by name and type, giving -1 when either does not match. The wanted type is
// part of the warning key, so "trigger:Open" and "bool:Open" are each logged once.
int Animator::parameter(std::string_view paramName, AnimatorParameterType type,
                        const char* what) const {
    if (!controller)
        return -1;
    const int p = controller->parameterIndex(paramName);
    if (p >= 0 && controller->parameters[static_cast<std::size_t>(p)].type == type)
        return p;
    std::string key = std::string(what) + ":" + std::string(paramName);
    if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        log::warning("Animator '", gameObject().name, "': controller '", controller->name,
                     "' has no ", what, " parameter '", paramName, "'");
    }
    return -1;
}

void Animator::setTrigger(std::string_view triggerName) {
    // Starting first matters: otherwise the first advance would start the controller and overwrite
    // the new value with the default.
    restart();
    const int p = parameter(triggerName, AnimatorParameterType::Trigger, "trigger");
    // A trigger that is still pending is left alone, so it is traced once however often it is set.
    if (p < 0 || params_[static_cast<std::size_t>(p)] > 0.5f)
        return;
    params_[static_cast<std::size_t>(p)] = 1.0f;
    if (trace::enabled())
        trace::write("anim", {{"who", gameObject().name}, {"trigger", std::string(triggerName)}});
}

void Animator::resetTrigger(std::string_view triggerName) {
    restart();
    const int p = parameter(triggerName, AnimatorParameterType::Trigger, "trigger");
    if (p >= 0)
        params_[static_cast<std::size_t>(p)] = 0.0f;
}

void Animator::setBool(std::string_view boolName, bool value) {
    restart();
    const int p = parameter(boolName, AnimatorParameterType::Bool, "bool");
    if (p >= 0)
        params_[static_cast<std::size_t>(p)] = value ? 1.0f : 0.0f;
}

void Animator::setInteger(std::string_view intName, int value) {
    restart();
    const int p = parameter(intName, AnimatorParameterType::Int, "int");
    if (p >= 0)
        params_[static_cast<std::size_t>(p)] = static_cast<float>(value);
}

void Animator::setFloat(std::string_view floatName, float value) {
    restart();
    const int p = parameter(floatName, AnimatorParameterType::Float, "float");
    if (p >= 0)
        params_[static_cast<std::size_t>(p)] = value;
}

bool Animator::getBool(std::string_view boolName) const {
    return getFloat(boolName) > 0.5f;
}

int Animator::getInteger(std::string_view intName) const {
    return static_cast<int>(std::lround(getFloat(intName)));
}

// Reads a parameter of whatever type, since all are stored as floats; getBool and getInteger build
// on this. Unknown names give 0 without a warning, and before the controller has started the
// declared default is returned.
float Animator::getFloat(std::string_view paramName) const {
    if (!controller)
        return 0.0f;
    const int p = controller->parameterIndex(paramName);
    if (p < 0)
        return 0.0f;
    if (state_ < 0 || static_cast<std::size_t>(p) >= params_.size())
        return controller->parameters[static_cast<std::size_t>(p)].defaultValue;
    return params_[static_cast<std::size_t>(p)];
}

bool Animator::hasParameter(std::string_view paramName) const {
    return controller && controller->parameterIndex(paramName) >= 0;
}

void Animator::play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    restart();
    const int s = controller ? controller->stateIndex(stateName) : -1;
    if (s < 0) {
        log::error("Animator '", gameObject().name, "': no state '", stateName, "'");
        return;
    }
    enter(s, normalizedTime, 0.0f);
}

void Animator::crossFade(std::string_view stateName, float seconds, float normalizedTime) {
    restart();
    const int s = controller ? controller->stateIndex(stateName) : -1;
    if (s < 0) {
        log::error("Animator '", gameObject().name, "': no state '", stateName, "'");
        return;
    }
    // A fade needs a pose to start from, and enter fades only when bound. On an unbound animator
    // this makes the fade begin at the rest pose.
    if (!bound_)
        bind();
    enter(s, normalizedTime, seconds);
}

const std::string& Animator::currentStateName() const {
    if (!controller || controller->states.empty())
        return emptyName();
    // Before the start this names the default state, the one restart would choose.
    const int s = state_ >= 0 ? state_ : controller->compiled().defaultState;
    return controller->states[static_cast<std::size_t>(s)].name;
}

float Animator::stateLength(int s) const {
    const AnimationClip* clip = controller->states[static_cast<std::size_t>(s)].clip;
    return clip ? clip->duration() : 1.0f;
}

// For a state without a clip the length counts as 1 s, so the result is simply the state time in
// seconds.
float Animator::normalizedTime() const {
    if (!controller || state_ < 0)
        return 0.0f;
    return stateTime_ / stateLength(state_);
}

float Animator::currentStateLength() const {
    if (!controller || controller->states.empty())
        return 0.0f;
    return stateLength(state_ >= 0 ? state_ : controller->compiled().defaultState);
}

std::optional<float> Animator::clipLength(std::string_view clipName) const {
    return controller ? controller->clipLength(clipName) : std::nullopt;
}

// Switches state, with a fade only if there is a time for it and a bound pose. The start time is a
// fraction of the new state's length: 0.5 into a 0.2 s clip begins at 0.1 s.
void Animator::enter(int s, float normalizedTime, float fadeSeconds) {
    if (fadeSeconds > 0.0f && bound_) {
        // The pose last evaluated may itself be a blend, so a fade that interrupts another
        // continues from what was last written, without a jump.
        from_ = pose_;
        fading_ = true;
        fadeTime_ = 0.0f;
        fadeDuration_ = fadeSeconds;
    } else {
        fading_ = false;
    }
    state_ = s;
    stateTime_ = normalizedTime * stateLength(s);
    traceState();
}

void Animator::traceState() const {
    if (!trace::enabled())
        return;
    nlohmann::json params = nlohmann::json::object();
    for (std::size_t i = 0; i < controller->parameters.size() && i < params_.size(); ++i) {
        const auto& p = controller->parameters[i];
        switch (p.type) {
            case AnimatorParameterType::Bool:
                params[p.name] = params_[i] > 0.5f;
                break;
            case AnimatorParameterType::Int:
                params[p.name] = static_cast<int>(std::lround(params_[i]));
                break;
            case AnimatorParameterType::Float:
                params[p.name] = params_[i];
                break;
            // Triggers are left out of the parameters; setTrigger traces them when they are set.
            case AnimatorParameterType::Trigger:
                break;
        }
    }
    trace::write("anim",
                 {{"who", gameObject().name}, {"state", currentStateName()}, {"params", params}});
}

void Animator::rebind() {
    bound_ = false;
    bind();
}

// Resolves every track to a channel and records the present values as the rest pose. Bindings
// point into the clips' own track lists, so those lists must stay in place until the next bind.
void Animator::bind() {
    bound_ = true;
    channels_.clear();
    bindings_.clear();
    rest_.clear();
    if (!controller)
        return;
    std::map<std::pair<const GameObject*, int>, std::size_t> byTarget;
    std::map<const AnimationClip*, std::vector<Binding>> byClip;
    for (const auto& state : controller->states) {
        if (!state.clip) {
            // Bindings are indexed by state, so a state without a clip still needs its empty
            // entry.
            bindings_.emplace_back();
            continue;
        }
        auto found = byClip.find(state.clip);
        // States that share a clip reuse its bindings, which also keeps a missing target from
        // being warned about once per state.
        if (found != byClip.end()) {
            bindings_.push_back(found->second);
            continue;
        }
        std::vector<Binding> list;
        for (const auto& track : state.clip->allTracks()) {
            GameObject* target = resolvePath(gameObject(), track.path);
            const AnimatedProperty& property = AnimatedProperties::get(track.propertyIndex);
            float rest[AnimatedProperty::kMaxComponents] = {};
            if (!target || !property.read(*target, rest)) {
                log::warning("Animator '", gameObject().name, "': clip '", state.clip->name,
                             "' animates ", track.property, " of '", track.path,
                             "', which is not there");
                continue;
            }
            // Tracks of different clips that move the same property of the same object share one
            // channel, which lets a fade blend between them. The candidate index is the position a
            // new channel will take.
            auto [it, added] =
                byTarget.try_emplace({target, track.propertyIndex}, channels_.size());
            if (added) {
                // The offset is the size of the rest array before this channel's values go in:
                // after one three-component channel at 0, the next starts at 3.
                channels_.push_back({target, track.propertyIndex, property.components,
                                     property.blend, rest_.size()});
                rest_.insert(rest_.end(), rest, rest + property.components);
            }
            list.push_back({&track, it->second});
        }
        byClip.emplace(state.clip, list);
        bindings_.push_back(std::move(list));
    }
    pose_ = rest_;
    from_ = rest_;
}

// A negative exit time means no waiting. The two times are the normalised state time on either
// side of this step.
bool Animator::exitReached(float exitTime, float before, float after) const {
    if (exitTime < 0.0f)
        return true;
    const AnimationClip* clip = controller->states[static_cast<std::size_t>(state_)].clip;
    // In a looping state an exit time below 1 comes round once per loop.
    if (clip && clip->loop && exitTime < 1.0f)
        return std::floor(after - exitTime) > std::floor(before - exitTime);
    // Otherwise the test stays true after the mark, so a condition met later can still fire the
    // transition.
    return after >= exitTime;
}

// All conditions must hold, so a transition without conditions passes at once. Flags and triggers
// are floats split at 0.5, and equality allows a difference below 0.0001.
bool Animator::conditionsMet(const AnimatorController::Compiled::Transition& t) const {
    for (const auto& c : t.conditions) {
        const float v = params_[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v > 0.5f;
                break;
            case ConditionMode::IfNot:
                ok = v <= 0.5f;
                break;
            case ConditionMode::Equals:
                ok = std::abs(v - c.threshold) < 1e-4f;
                break;
            case ConditionMode::NotEqual:
                ok = std::abs(v - c.threshold) >= 1e-4f;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

void Animator::advance(float seconds) {
    if (!controller || controller->states.empty())
        return;
    restart();
    if (!bound_)
        bind();
    const float step = seconds * speed;
    // Taken before the state time moves, so that exitReached sees the whole span of this step.
    const float before = normalizedTime();
    stateTime_ += step * controller->states[static_cast<std::size_t>(state_)].speed;
    if (fading_) {
        // The fade follows the animator's speed but not the state's. With speeds 2 and 0.5, a 0.1
        // s step moves the fade by 0.2 s and the state by 0.1 s.
        fadeTime_ += step;
        if (fadeTime_ >= fadeDuration_)
            fading_ = false;
    }
    const float after = normalizedTime();

    const auto& compiled = controller->compiled();
    const AnimatorController::Compiled::Transition* taken = nullptr;
    // Any-state transitions come before the state's own, and within each list the first match
    // wins. Unless marked toSelf, one that leads to the current state is skipped, or it would
    // restart that state while its conditions hold.
    for (const auto& t : compiled.anyState) {
        if ((t.to != state_ || t.toSelf) && exitReached(t.exitTime, before, after) &&
            conditionsMet(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const auto& t : compiled.byState[static_cast<std::size_t>(state_)]) {
            if (exitReached(t.exitTime, before, after) && conditionsMet(t)) {
                taken = &t;
                break;
            }
        }
    }
    if (taken) {
        // Triggers are used up only by the transition that is taken; one that finds no match stays
        // set for later steps.
        for (const auto& c : taken->conditions) {
            if (controller->parameters[static_cast<std::size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger)
                params_[static_cast<std::size_t>(c.parameter)] = 0.0f;
        }
        enter(taken->to, taken->offset, taken->duration);
    }
    // Runs after the transition, so a new state is posed in the same step. If it fades, the weight
    // is still 0 and the old pose is written once more.
    evaluate();
}

void Animator::evaluate() {
    // Starting from rest is what returns properties the current state does not animate to their
    // rest values.
    pose_ = rest_;
    const AnimationClip* clip = controller->states[static_cast<std::size_t>(state_)].clip;
    if (clip) {
        const float t = clip->clipTime(stateTime_);
        const float length = clip->duration();
        for (const Binding& b : bindings_[static_cast<std::size_t>(state_)]) {
            const Interpolation mode = b.track->interpolation == Interpolation::Default
                                           ? clip->interpolation
                                           : b.track->interpolation;
            b.track->sample(t, mode, clip->loop, length, &pose_[channels_[b.channel].offset]);
        }
    }
    if (fading_) {
        // The weight is the new state's share: 0.05 s into a 0.2 s fade gives 0.25, a quarter of
        // the way from the frozen old pose.
        const float w = std::clamp(fadeTime_ / fadeDuration_, 0.0f, 1.0f);
        for (const Channel& ch : channels_) {
            float* to = &pose_[ch.offset];
            const float* from = &from_[ch.offset];
            switch (ch.blend) {
                case AnimatedProperty::Blend::Linear:
                    for (int c = 0; c < ch.components; ++c)
                        to[c] = from[c] + (to[c] - from[c]) * w;
                    break;
                case AnimatedProperty::Blend::Step:
                    // Values that cannot be mixed keep the old setting for the first half of the
                    // fade, then switch.
                    if (w < 0.5f)
                        std::copy(from, from + ch.components, to);
                    break;
                case AnimatedProperty::Blend::Rotation: {
                    // Mixes orientations as quaternions instead of angle by angle, then goes back
                    // to Euler angles because the pose array stores those.
                    const glm::quat q = math::nlerp(math::fromEuler({from[0], from[1], from[2]}),
                                                    math::fromEuler({to[0], to[1], to[2]}), w);
                    const glm::vec3 e = math::toEuler(q);
                    to[0] = e.x, to[1] = e.y, to[2] = e.z;
                    break;
                }
            }
        }
    }
    // Writes all channels, not just those of the current state, so the rest values reach their
    // objects too. A target that is gone is skipped.
    for (const Channel& ch : channels_) {
        if (GameObject* target = ch.target.get())
            AnimatedProperties::get(ch.property).write(*target, &pose_[ch.offset]);
    }
}

}  // namespace eng
