/*
 * Seeds the saved match and the tutorial flags, then hands the striker control its first ball
 * holder, and requests the aim phase last, once that setup is done.
 */
#include "game/actors/striker_demo.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace striker {
namespace {
using D = StrikerDemo;
[[maybe_unused]] const bool registered = eng::reflect<D>("StrikerDemo")
                                             .field("starter", &D::starter)
                                             .field("match", &D::match)
                                             .field("tutorialPassed", &D::tutorialPassed)
                                             .field("openingPass", &D::openingPass);
}  // namespace

void StrikerDemo::start() {
    // Zero or a negative number keeps the saved match, while the tutorial flag below is
    // overwritten either way.
    if (match > 0)
        Var::saveData.match = match;
    Var::saveData.tutorialPassed = tutorialPassed;
    Var::SHOW_TUTORIAL = !tutorialPassed;
    GameLogic* logic = The::GameLogic.get();
    if (logic) {
        GameLogic::showStadiumNeeded = false;
        logic->firstPass = openingPass;
    }
    PlayerControl* player = The::PlayerControl.get();
    eng::GameObject* holder = eng::World::instance().find(starter);
    // A starter that is not found, or has no FriendlyControl, leaves this null: no striker is
    // selected, yet the phase still changes to aiming.
    FriendlyControl* first = holder ? holder->getComponent<FriendlyControl>() : nullptr;
    if (player && first) {
        player->SetData(first);
        player->SelectBlock(first, first->transform().position());
    }
    if (logic)
        logic->SetPhase(Phase::Aim);
}

}  // namespace striker
