#pragma once
// The component every field character shares: movement state, stats, activation when play comes
// near, steering towards the ball or along patrol checkpoints, smooth turning, the animation
// triggers, the ground ring and body glow, and shirt and hat skins.
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/phase.h"

class Player;

namespace eng {
class Material;
class Texture;
}  // namespace eng

namespace striker {

class BallController;
class GameLogic;
class HatSkin;
class ShirtSkin;

class BaseControl : public eng::Component {
  public:
    enum class State : int { Idle = 0, Move = 1, MoveWithBall = 2, Dive = 3 };

    State currentState = State::Idle;
    // Point at the feet where the ball sits while this character holds it.
    eng::Ref<eng::GameObject> ballStartPosition;
    eng::Ref<eng::SpriteRenderer> circleRenderer;
    float initialSpeed = 0.0f;
    float speed = 0.0f;
    float strength = 0.0f;
    // Radius within which the character steers straight for the ball.
    float intelligence = 0.0f;
    float defence = 0.0f;
    bool useBallDistance = false;
    bool canMove = false;
    float moveDistFromBall = 30.0f;
    bool ableToMove = false;
    float ballRangeIncrease = 0.0f;
    std::vector<eng::Ref<eng::GameObject>> movePos;
    // True between setting "kickStart" and the next trigger change (the striker reads it).
    bool kickStartTriggerSet = false;
    // The character's animation controller (found below the character when not set).
    eng::Ref<eng::Animator> animator;
    // The body renderer: shirt skins and the emission glow go here.
    eng::Ref<eng::Renderer> renderer;
    eng::Ref<eng::MeshFilter> hatMeshFilter;
    eng::Ref<eng::MeshRenderer> hatMeshRenderer;
    glm::vec3 direction{0.0f};
    float directionOffset = 0.0f;
    float xOffset = 0.0f;
    float zOffset = 0.0f;
    int checkpointIndex = 0;
    eng::Ref<eng::Collider> baseCollider;
    glm::vec3 lookDirection{0.0f};
    eng::RoutineHandle circleColorChange;
    eng::RoutineHandle emissionColorChange;
    eng::RoutineHandle blinkAnimation;
    // Set when an opponent has stolen or intercepted the ball.
    bool haveBall = false;
    // Keys of the worn skins ("" for a template look or a plain team colour).
    std::string shirtKey;
    std::string hatKey;

    // The body renderer is visible to a camera.
    bool isSeen() const;
    float getBallCheckRange() const { return intelligence + ballRangeIncrease; }
    // Write-only: an opponent that starts chasing stops widening its reach.
    virtual void movingTowardsBall(bool value);

    // Movement and heading.
    void SetDirection(glm::vec3 newDirection);
    virtual void FindDirection(bool moveForward);
    virtual void FindDirection(glm::vec3 awayFrom);
    virtual void InverseDirection();
    void SetRotationToDirection();
    glm::vec3 GetNextPosition() const;
    glm::vec3 GetNextPosition(float aterTime) const;
    virtual void Move();
    virtual void LookToDirection();
    void SetStats(const Player& stats);
    virtual void SetStats(float newSpeed, float newStrength, float newIntelligence,
                          float newDefence);

    // Animation triggers.
    void SetTriggerRun();
    void ResetTriggerRun();
    void FreezeTriggerRun();
    void SetTriggerKickStart();
    void SetTriggerKick();
    virtual void SetTriggerIdle();
    void SetTriggerGoalIdle();
    void SetTriggerTackle();
    void SetTriggerDefeatIdle();
    void SetTriggerVictorydle();
    virtual void SetTriggerBallIdle();

    // Ring, glow and draw order (sequences run in unscaled time).
    void ChangeCircleColor(eng::math::Color circleColor);
    void HighlightPlayer(eng::math::Color circleColor, eng::math::Color emissionColor);
    void BlinkAnimation(eng::math::Color circleColor, eng::math::Color emissionColor);
    void ChangeRenderQueue(int amount);

    // Skins.
    void SetSkin(const ShirtSkin& skin);
    void SetSkin(const eng::Material* newMaterial, eng::math::Color color);
    void SetSkin(const eng::Material* newMaterial, const eng::Texture* texture,
                 eng::math::Color color);
    void SetHat(const HatSkin& skin);
    void SetHatSkin(const HatSkin& hatSkin);
    void SetAsColliders();

    // Where the ball sits at this character's feet, in the character's own space.
    glm::vec3 BallHoldPoint() const;

    // What the state dump shows of this character.
    virtual nlohmann::json DumpJson() const;
    // The character's kind as the dump names it.
    virtual const char* Kind() const { return "character"; }
    // Goalkeepers wear the team shirt as a second body material over their own kit.
    virtual bool IsGoalkeeper() const { return false; }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    // The frame's activation rule; subclasses keep it and add their own steps.
    void Activate();
    // Faces the ball without moving (characters that may not be activated).
    void FaceBall();
    // Walks the patrol checkpoints: advances within 0.2 units, else steers for the current one
    // when `steer` is set. Returns false without checkpoints.
    bool FollowCheckpoints(bool steer = true);
    void SteerTowards(glm::vec3 point);
    // One movement step along `direction` at speed v.
    void StepForward(float v);
    // Draws a heading between the piece angles, turned towards the field's centre line.
    glm::vec3 RandomHeading(float sideX) const;

    // Two characters that run into each other turn away from each other.
    void BumpApart(eng::Collider& other);
    // The character a collider belongs to, or null.
    static BaseControl* ControlOf(eng::Collider& other);
    // The touch effects of the particle controller, shown at a point for a second.
    enum class Effect { Friendly, Enemy };
    static void ShowEffect(Effect effect, glm::vec3 at);

    static BallController* Ball();
    static GameLogic* Logic();
    static Phase CurrentPhase();
    static bool Playing();
    static glm::vec3 BallPosition();
    glm::vec3 Position() const;

    eng::Animator* Anim();
    void Set(const char* trigger);
    void Reset(const char* trigger);

  private:
    // Plays a pose state from a random point so several characters never move in step.
    eng::Routine PlayPoseLater(std::string state);
    eng::Routine CircleColorRoutine(eng::math::Color target);
    eng::Routine GlowRoutine(eng::math::Color target);
    eng::Routine BlinkRoutine(eng::math::Color blink);
    void StartPose(std::string state);
    void StopGlow();
    eng::math::Color Emission() const;
    void SetEmission(eng::math::Color color);
    void WearShirt(const eng::Material* material, const eng::Texture* texture,
                   eng::math::Color color, bool withTexture);
    void WearHat(const HatSkin& skin, bool clearWithoutMaterial);
};

const char* StateName(BaseControl::State state);

}  // namespace striker
