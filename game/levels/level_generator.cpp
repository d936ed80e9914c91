#include "game/levels/level_generator.h"

#include "engine/assets/reflect.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<LevelGenerator>("LevelGenerator").field("ball", &LevelGenerator::ball);
}

void LevelGenerator::awake() {
    The::LevelGenerator = this;
}

eng::Routine LevelGenerator::GoalColorChange() {
    co_return;
}

}  // namespace striker
