/*
 * Keeps a list of registered animators and steps each active one once per update, passing scaled
 * or unscaled frame time as the animator asks. Animators add and remove themselves, even from
 * inside the pass, so a removal during update only blanks the slot and the blanks are swept out
 * once the loop has ended.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"

namespace eng {

AnimationSystem::AnimationSystem() {
    stateDump::addSection("animators", [this] {
        nlohmann::json list = nlohmann::json::array();
        for (Animator* a : animators_) {
            if (a && a->isActiveAndEnabled())
                list.push_back({{"who", a->gameObject().name},
                                {"state", a->currentStateName()},
                                {"time", a->normalizedTime()}});
        }
        return list;
    });
}

// The dump callback captures this object, so the section has to go before the list does.
AnimationSystem::~AnimationSystem() {
    stateDump::removeSection("animators");
}

AnimationSystem& AnimationSystem::instance() {
    return Engine::instance().ensureSystem<AnimationSystem>();
}

AnimationSystem* AnimationSystem::existing() {
    return Engine::instance().system<AnimationSystem>();
}

// Adding an animator twice has no effect, so it cannot advance twice in a frame.
void AnimationSystem::add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.push_back(animator);
}

void AnimationSystem::remove(Animator* animator) {
    auto it = std::find(animators_.begin(), animators_.end(), animator);
    if (it == animators_.end())
        return;
    // A pose written during the update may switch other animators off; keep indices stable.
    if (iterating_) {
        *it = nullptr;
        // Erasing here would shift later animators down one index, and the running loop would skip
        // one.
        holes_ = true;
    } else {
        animators_.erase(it);
    }
}

// Blanked slots are not counted, so the number is right during a pass too.
std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::update() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    iterating_ = true;
    // Animators enabled during the pass are appended and run in this frame too.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled())
            a->advance(a->unscaledTime ? unscaled : scaled);
    }
    iterating_ = false;
    if (holes_) {
        std::erase(animators_, nullptr);
        holes_ = false;
    }
}

}  // namespace eng
