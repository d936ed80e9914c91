#pragma once
// A collectable goal target: travels and spins in the goal mouth all the time (also while the
// result screen shows); the first ball through it in a play counts a key.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/field/waypoint_path.h"

namespace striker {

class Target : public eng::Component {
  public:
    int moveIndex = 0;
    float rotateSpeed = 10.0f;
    float moveSpeed = 0.5f;
    float endSpeed = 0.0f;
    bool isMoving = false;
    bool setOnMovePos = false;
    std::vector<eng::Ref<eng::GameObject>> movePositions;
    eng::Ref<eng::GameObject> shadow;
    float moveLerp = 0.0f;
    glm::vec3 startPos{0.0f};
    float dist = 0.0f;
    // Set once the ball went through (the dump reports it; the object is removed).
    bool hit = false;

    void Move();
    void Rotate();
    void SetStartPos();

    void onTriggerEnter(eng::Collider& other) override;

  protected:
    void start() override;
    void update() override;

  private:
    field::Leg Leg();
};

}  // namespace striker
