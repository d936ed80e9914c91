#pragma once
// A block that travels along waypoints and spins while a play is live, glows when the landing
// indicator points at it, and stops for good once the ball strikes it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "game/field/obstacle.h"
#include "game/field/waypoint_path.h"

namespace striker {

class AnimatedObstacle : public Obstacle {
  public:
    std::vector<eng::Ref<eng::GameObject>> movePositions;
    std::vector<eng::Ref<eng::GameObject>> drawPositions;
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::Renderer> renderer;
    int moveIndex = 0;
    bool isMoving = false;
    bool setOnMovePos = false;
    bool turnOffShadowOnCollision = false;
    bool outOfBoundOnPlayerEnter = true;
    float moveSpeed = 0.5f;
    float endSpeed = 0.0f;
    float rotateSpeedY = 10.0f;
    float rotateSpeedZ = 10.0f;
    float rotateSpeedX = 10.0f;
    float upWardsForce = 0.0f;
    glm::vec3 startPos{0.0f};
    float moveLerp = 0.0f;
    float dist = 0.0f;
    eng::Ref<eng::Rigidbody> rigidbody;
    eng::Ref<eng::GameObject> shadow;
    eng::RoutineHandle emissionColorChange;
    eng::RoutineHandle blinkAnimation;

    // Fades the body's emission colour to `color` over about a second of real time.
    void ChangeEmissionColor(eng::math::Color color);
    // Pulses the emission between its current colour and `color` until stopped.
    void BlinkAnimation(eng::math::Color color);

    void SetLineRenderer();
    void SetStartPos();
    void Move();
    void Rotate();

    void onCollisionEnter(const eng::Collision& collision) override;

  protected:
    void start() override;
    void update() override;

  private:
    eng::Routine EmissionFade(eng::math::Color target);
    eng::Routine Blink(eng::math::Color color);
    field::Leg Leg();
    // Knocks the obstacle loose: free of constraints, with a small push along +z.
    void KnockLoose();
    void HideShadow();
    eng::Material* EmissionMaterial();
};

}  // namespace striker
