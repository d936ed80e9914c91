#pragma once
// The component every field character shares: movement state, stats and the animation
// triggers the rest of the game fires on it.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace striker {

class BaseControl : public eng::Component {
  public:
    enum class State : int { Idle = 0, Move = 1, MoveWithBall = 2, Dive = 3 };

    State currentState = State::Idle;
    float initialSpeed = 0.0f;
    float speed = 0.0f;
    float strength = 0.0f;
    float intelligence = 0.0f;
    float defence = 0.0f;
    bool canMove = false;
    bool ableToMove = false;
    bool haveBall = false;
    float ballRangeIncrease = 0.0f;
    // Half-widths of the random placement spread level generation applies.
    float xOffset = 0.0f;
    float zOffset = 0.0f;
    // Drawn on screen in the last frame.
    bool isSeen = true;
    // True between setting "kickStart" and the next trigger change (the striker reads it).
    bool kickStartTriggerSet = false;
    // The character's animation controller (found below the character when not set).
    eng::Ref<eng::Animator> animator;
    // Child point at the feet where the ball sits while this character holds it.
    eng::Ref<eng::GameObject> ballStartPosition;

    void SetTriggerRun();
    void ResetTriggerRun() { Reset("run"); }
    void FreezeTriggerRun();
    void SetTriggerIdle();
    void SetTriggerKickStart();
    void SetTriggerKick();
    void SetTriggerGoalIdle();
    void SetTriggerTackle();
    void SetTriggerDefeatIdle();
    void SetTriggerVictorydle();
    void SetTriggerBallIdle();

    // Looks of the ring and body glow (filled in with the character visuals).
    void ChangeCircleColor(eng::math::Color) {}
    void HighlightPlayer(eng::math::Color, eng::math::Color) {}
    void BlinkAnimation(eng::math::Color, eng::math::Color) {}
    void ChangeRenderQueue(int) {}
    // Turning away from an obstacle: a new heading forward or back, or straight back.
    virtual void FindDirection(bool moveForward);
    virtual void InverseDirection();

  protected:
    eng::Animator* Anim();
    void Set(const char* trigger);
    void Reset(const char* trigger);
    // Plays a pose state from a random point so several characters never move in step.
    eng::Routine PlayPoseLater(std::string state);
};

}  // namespace striker
