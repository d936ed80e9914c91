#include "game/levels/winners_controller.h"

#include "engine/assets/reflect.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<WinnerControl, BaseControl>("WinnerControl") &&
    eng::reflect<WinnersController>("WinnersController")
        .field("winnersInCircle", &WinnersController::winnersInCircle);
}  // namespace

void WinnerControl::start() {
    SetTriggerVictorydle();
}

void WinnerControl::lateUpdate() {
    if (canMove)
        Move();
}

void WinnersController::start() {
    for (auto& ref : winnersInCircle) {
        if (WinnerControl* w = ref.get())
            w->SetTriggerVictorydle();
    }
}

}  // namespace striker
