#include "game/levels/level_generator.h"

#include "engine/assets/reflect.h"
#include "game/actors/enemy_control.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<LevelGenerator>("LevelGenerator").field("ball", &LevelGenerator::ball);
}

void LevelGenerator::StartEnemyRangeIncrease() {
    for (auto& ref : AIControllers) {
        if (auto* enemy = dynamic_cast<EnemyControl*>(ref.get()))
            enemy->StartIncreaseRange(true);
    }
}

void LevelGenerator::StopEnemyRangeIncrease() {
    for (auto& ref : AIControllers) {
        if (auto* enemy = dynamic_cast<EnemyControl*>(ref.get())) {
            enemy->StartIncreaseRange(false);
            enemy->ballRangeIncrease = 0.0f;
        }
    }
}

void LevelGenerator::awake() {
    The::LevelGenerator = this;
}

eng::Routine LevelGenerator::GoalColorChange() {
    co_return;
}

}  // namespace striker
