#pragma once
// The level builder: builds the current stage and lists its computer-controlled characters.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/actors/base_control.h"

namespace striker {

class GoalieControl;

class LevelGenerator : public eng::Component {
  public:
    // Every character of the stage in template order, then the opposing goalkeeper.
    std::vector<eng::Ref<BaseControl>> AIControllers;
    std::vector<eng::Ref<eng::GameObject>> teammates;
    // Every opponent, then the opposing goalkeeper.
    std::vector<eng::Ref<eng::GameObject>> enemies;
    eng::Ref<GoalieControl> enemyGoalie;
    // The opponents' goal, the keeper's patrol anchors and the limits of its box.
    eng::Ref<eng::GameObject> goal;
    std::vector<eng::Ref<eng::GameObject>> goalieMovePos;
    eng::Ref<eng::GameObject> goalieForwardCap;
    eng::Ref<eng::GameObject> goalieBackwardCap;
    eng::Ref<eng::GameObject> goalieLeftCap;
    eng::Ref<eng::GameObject> goalieRightCap;
    // End of the field for teammates' runs.
    eng::Ref<eng::GameObject> endOfField;

    // Every opponent (the keeper too) widens its reach, or stops and forgets the widening.
    void StartEnemyRangeIncrease();
    void StopEnemyRangeIncrease();

  protected:
    void awake() override;
};

}  // namespace striker
