#pragma once
// Small pieces that dress effects and props: the goal-net effect trigger, timed removal, animations
// started at a random phase, and a steady spin.
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace striker {

// Shows the goal-net effect once where the ball first enters this trigger. The player's own goal
// does not play it.
class ParticleTriggerCheck : public eng::Component {
  public:
    bool shoudPlay = true;
    bool played = false;

    void onTriggerEnter(eng::Collider& other) override;
};

class DestroyAfterTime : public eng::Component {
  public:
    float time = 1.0f;
    bool useUnscaledTime = false;

  protected:
    void update() override;

  private:
    float elapsed_ = 0.0f;
};

// Plays an animator state from a random point in a range, so rows of identical props do not pulse
// in step.
class RandomStartAnimation : public eng::Component {
  public:
    eng::Ref<eng::Animator> anim;

  protected:
    RandomStartAnimation(const char* state, float from, float to)
        : state_(state), from_(from), to_(to) {}
    void start() override;

  private:
    const char* state_;
    float from_;
    float to_;
};

class AnimRandomStart : public RandomStartAnimation {
  public:
    AnimRandomStart() : RandomStartAnimation("LuckyBoxTargetPulse", 0.0f, 0.6f) {}
};

class AnimRandomStartCoin : public RandomStartAnimation {
  public:
    AnimRandomStartCoin() : RandomStartAnimation("Rotation", 0.0f, 0.3f) {}
};

class AnimTemp : public RandomStartAnimation {
  public:
    AnimTemp() : RandomStartAnimation("LuckyBoxTargetPulse", 0.5f, 0.6f) {}
};

class ObjectRotation : public eng::Component {
  public:
    float xAngle = 0.0f;
    float yAngle = 0.0f;
    float zAngle = 0.0f;

  protected:
    void update() override;
};

}  // namespace striker
