#pragma once
// The level builder: builds the current stage and lists its computer-controlled characters.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/actors/base_control.h"
#include "game/actors/enemy_control.h"
#include "game/actors/friendly_control.h"

namespace striker {

class LevelGenerator : public eng::Component {
  public:
    // Every character of the stage in template order, then the opposing goalkeeper.
    std::vector<eng::Ref<BaseControl>> AIControllers;
    std::vector<eng::Ref<FriendlyControl>> teammates;
    eng::Ref<GoalieControl> enemyGoalie;
    // The ball every play starts with (cloned by the striker control).
    eng::Prefab ball;

    void StartEnemyRangeIncrease() {}
    void StopEnemyRangeIncrease() {}
    // The far end wall of the field (teammates stop short of it) and the barrier behind play.
    eng::Ref<eng::GameObject> endOfField;
    eng::Ref<eng::GameObject> backCollider;

    // Timed flash of the opponent goal's frame after a goal.
    eng::Routine GoalColorChange();

    // The opponent's goal and where its goalkeeper stands.
    eng::Ref<eng::GameObject> goal;
    glm::vec3 goalieSpawn{0.0f};
    // Taken from the stadium for the camera's opening views.
    glm::vec3 cameraStartPoint{0.0f};
    glm::vec3 bigGameCameraStartPoint{0.0f};

  protected:
    void awake() override;
};

}  // namespace striker
