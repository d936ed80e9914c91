#pragma once
// The level builder: in its first-frame step it builds the field of the current play (level
// choice, colour scheme, stadium, stage, both goals, goalkeepers, dressed characters, goal
// target, crowd) and hands the ball to the first striker. It keeps the lists of characters the
// rest of the game iterates and a few small services on them.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/actors/base_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/goalie_control.h"
#include "game/levels/level.h"

class FieldController;
class Stadium;
namespace eng {
class Material;
}
struct PlayedLevel;

namespace striker {

class FanController;
class GoalScript;

class LevelGenerator : public eng::Component {
  public:
    // Editor-set.
    eng::Prefab goalieTemplate;
    eng::Prefab allyGoalieTemplate;
    // The ball every play starts with (cloned by the striker control).
    eng::Prefab ball;
    eng::Ref<eng::GameObject> goalPlane;
    // The opponents' goal; the player's goal is a copy of it.
    eng::Ref<eng::GameObject> goal;
    // The goalkeeper's spawn point and limits are authored relative to the opponents' goal and
    // hold world positions once the level is built.
    glm::vec3 goalieForwardCap{0.0f}, goalieBackwardCap{0.0f}, goalieLeftCap{0.0f},
        goalieRightCap{0.0f};
    std::vector<eng::Ref<eng::GameObject>> goalieMovePos;
    glm::vec3 goalieSpawn{0.0f};
    // The far end of the field (teammates stop short of it; the field bounds).
    eng::Ref<eng::GameObject> endOfField;
    // One template per goal target layout.
    std::vector<eng::Prefab> goalTargets;

    // Run-time, rebuilt with every scene load.
    std::vector<eng::Ref<FriendlyControl>> teammates;
    // Every opponent, then the opposing goalkeeper.
    std::vector<eng::Ref<EnemyControl>> enemies;
    // Every character of the stage in template order, then the opposing goalkeeper.
    std::vector<eng::Ref<BaseControl>> AIControllers;
    eng::Ref<Stadium> stadium;
    eng::Ref<FieldController> fieldController;
    eng::Ref<eng::GameObject> backCollider;
    eng::Ref<eng::GameObject> allyGoal;
    eng::Ref<eng::GameObject> allyGoalie;
    eng::Ref<GoalieControl> enemyGoalie;
    eng::Ref<GoalScript> goalScript;
    eng::Ref<eng::GameObject> goalBackPoint;
    glm::vec3 cameraStartPoint{0.0f};
    glm::vec3 bigGameCameraStartPoint{0.0f};
    std::vector<eng::Ref<eng::GameObject>> fanSpawnPoints;
    std::vector<eng::Ref<FanController>> fans;

    void GenerateLevel();
    // The stages of a generated level: the same level always gets the same stages.
    std::vector<eng::Prefab> RandomLevelList(int level) const;
    static void MirrorLevel(FieldController& field);
    float CalculateGoalieSpeed() const;
    // Merges the static meshes below parent into draw batches, one set per stand piece, so
    // that the pieces out of view are still culled.
    void BatchChildren(eng::GameObject& parent);
    void StartEnemyRangeIncrease();
    void StopEnemyRangeIncrease();
    void DisableFieldObjects();

    // Stands and crowd.
    void SetStadium();
    void SpawnFans();
    void GetFanSpawnPoints(eng::GameObject& parent);
    void ChangePlayerColor();
    // Timed flash of the opponent goal's frame after a goal.
    eng::Routine GoalColorChange();
    void AnimateGoal();

    // Stand pieces laid out by the last SetStadium (the state dump counts them).
    int standPieces() const { return standPieces_; }
    // Half the width and half the length between the stands' inner edges (the side stands at
    // x = +-x, the ends at z = +-y); zero without modular stands (a hand-built stadium).
    glm::vec2 standsHalfSize() const { return standsHalfSize_; }
    // The big game being played, or null.
    const BigGameLevel* bigGameLevel() const { return bigGameLevel_; }
    // The collision effect colour this level chose.
    eng::math::Color collisionColor() const { return collisionColor_; }

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void BuildStadium(const Level& level, const LevelColors* scheme);
    float FieldUnit() const;
    void PlaceGoals(float halfLength, const LevelColors* scheme);
    void PlaceCharacters(const Level& level, const BigGameLevel* big, FieldController& field,
                         PlayedLevel& played);
    void HandBallToFirstStriker();
    void DressOpponent(BaseControl& c, const Level& level, const BigGameLevel* big) const;
    // Own goalkeeper, teammates and the player's fans in the selected shirt and hat.
    void DressOwnSide(bool firstWhenNone);
    eng::Material* GoalFrameMaterial() const;

    eng::Ref<FriendlyControl> firstStriker_;
    const BigGameLevel* bigGameLevel_ = nullptr;
    // A generated level lives as long as the scene that plays it.
    std::unique_ptr<Level> generatedLevel_;
    eng::RoutineHandle goalColorRoutine_;
    int standPieces_ = 0;
    glm::vec2 standsHalfSize_{0.0f};
    eng::math::Color collisionColor_ = eng::math::Color::red();
};

}  // namespace striker
