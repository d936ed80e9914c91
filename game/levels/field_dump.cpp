// The state dump's "field" section: every character of the play, the crowd and the stands,
// the goal target and the barrier behind play.
#include <nlohmann/json.hpp>

#include "engine/core/state_dump.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/the.h"
#include "game/field/field_state.h"
#include "game/levels/fan_controller.h"
#include "game/levels/level_generator.h"
#include "game/levels/winners_controller.h"

namespace striker {
namespace {

nlohmann::json Section() {
    const LevelGenerator* generator = The::LevelGenerator.get();
    if (!generator)
        return nullptr;
    nlohmann::json characters = nlohmann::json::array();
    if (eng::GameObject* keeper = generator->allyGoalie.get()) {
        if (const auto* c = keeper->getComponent<BaseControl>())
            characters.push_back(c->DumpJson());
    }
    for (const auto& ref : generator->AIControllers) {
        if (const BaseControl* c = ref.get())
            characters.push_back(c->DumpJson());
    }
    // The line-up after a won big game.
    for (const WinnerControl* w : eng::World::instance().findObjectsOfType<WinnerControl>())
        characters.push_back(w->DumpJson());
    int fans = 0;
    for (const auto& f : generator->fans)
        fans += f ? 1 : 0;
    return {{"characters", characters},
            {"fans", fans},
            {"standPieces", generator->standPieces()},
            {"obstacles", field::ObstaclesState()},
            {"target", field::TargetState()},
            {"backCollider", field::BackColliderState()}};
}

[[maybe_unused]] const bool registered = (eng::stateDump::addSection("field", Section), true);

}  // namespace
}  // namespace striker
