/*
 * Sets a group of winners cheering and dresses them in the player's saved shirt and hat. The
 * controller looks both skins up once and applies them to each winner in its list, skipping empty
 * references.
 */
#include "game/levels/winners_controller.h"

#include "engine/assets/reflect.h"
#include "game/core/var.h"
#include "game/levels/team_look.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<WinnerControl, BaseControl>("WinnerControl") &&
    eng::reflect<WinnersController>("WinnersController")
        .field("winnersInCircle", &WinnersController::winnersInCircle);
}  // namespace

void WinnerControl::start() {
    BaseControl::start();
    SetTriggerVictorydle();
}

void WinnerControl::lateUpdate() {
    if (canMove)
        Move();
}

void WinnersController::start() {
    // The winners wear the player's selected kit (no change where no skin has its key).
    const ShirtSkin* shirt = teamLook::FindShirt(Var::saveData.selectedShirtSkin, false);
    const HatSkin* hat = teamLook::FindHat(Var::saveData.selectedHatSkin, false);
    for (auto& ref : winnersInCircle) {
        WinnerControl* w = ref.get();
        if (!w)
            continue;
        // A winner also triggers this in its own start, so one left out of the list still cheers,
        // undressed.
        w->SetTriggerVictorydle();
        if (shirt)
            w->SetSkin(*shirt);
        if (hat)
            w->SetHat(*hat);
    }
}

}  // namespace striker
