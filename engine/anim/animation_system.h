#pragma once
// Advances every enabled animator once per frame, after the frame steps and sequences and before
// the late frame steps. Created by the first animator that is enabled, so programs and tests
// need no set-up; Engine::shutdown removes it and the next animator adds it again. The state
// dump gets an "animators" section: [{"who", "state", "time"}] of every active animator.
#include <vector>

#include "engine/core/engine_system.h"

namespace eng {

class Animator;

class AnimationSystem : public EngineSystem {
  public:
    // The engine's animation system, added to the engine when there is none.
    static AnimationSystem& instance();
    // The engine's animation system if there is one.
    static AnimationSystem* existing();

    // Adds the "animators" section to the state dump (each active animator's state and time).
    AnimationSystem();
    ~AnimationSystem() override;

    void add(Animator* animator);
    void remove(Animator* animator);
    std::size_t animatorCount() const;

    void update() override;

  private:
    std::vector<Animator*> animators_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace eng
