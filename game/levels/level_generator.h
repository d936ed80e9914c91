#pragma once
// The level builder: builds the current stage and lists its computer-controlled characters.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/actors/base_control.h"

namespace striker {

class LevelGenerator : public eng::Component {
  public:
    // Every character of the stage in template order, then the opposing goalkeeper.
    std::vector<eng::Ref<BaseControl>> AIControllers;
    // The far end wall of the field (teammates stop short of it) and the barrier behind play.
    eng::Ref<eng::GameObject> endOfField;
    eng::Ref<eng::GameObject> backCollider;

    // Timed flash of the opponent goal's frame after a goal.
    eng::Routine GoalColorChange();

  protected:
    void awake() override;
};

}  // namespace striker
