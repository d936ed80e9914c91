#pragma once
// A backend the frame loop drives: physics, rendering, animation, audio, UI. Each hook is
// optional; systems run in the order they were added.
namespace eng {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // After input was applied, before any component step.
    virtual void beginFrame() {}
    // Inside each fixed step, after the components' fixed steps (physics simulates here).
    virtual void fixedStep(float /*dt*/) {}
    // After the frame steps and sequences, before the late frame steps (animation).
    virtual void update() {}
    // After the late frame steps.
    virtual void render() {}
    // After end-of-frame sequences and removals.
    virtual void endFrame() {}
    // Before the objects of a scene are removed for a load.
    virtual void sceneUnloading() {}
};

}  // namespace eng
