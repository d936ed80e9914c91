#pragma once
// Root of the goal model: what level generation tints and reads, and the set-up that turns a
// copy of the goal into the player's own, smaller goal.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"

namespace striker {

class GoalScript : public eng::Component {
  public:
    // The patch of pitch in front of the goal.
    eng::Ref<eng::MeshRenderer> goalField;
    // The goal frame; its object carries the whole model (posts, net, volumes).
    eng::Ref<eng::MeshRenderer> goal;
    eng::Ref<eng::GameObject> goalBackPoint;
    float playerGoalScale = 0.75f;
    float playerGoalOffset = 2.0f;
    // Holder of the goal target.
    eng::Ref<eng::GameObject> targetParent;

    void SetupPlayerGoal();
};

}  // namespace striker
