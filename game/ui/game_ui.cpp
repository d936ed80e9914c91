#include "game/ui/game_ui.h"

#include "engine/assets/reflect.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<GameUI>("GameUI");
}

void GameUI::awake() {
    The::GameUI = this;
}

void GameUI::SwitchScreens(const std::string& screenName, bool) {
    eng::Transform* screen = transform().find(screenName);
    if (!screen) {
        eng::log::error("Can't find menu screen ", screenName);
        return;
    }
    current_ = screenName;
}

void GameUI::FadeToBlack() {}
void GameUI::FadeFromBlack() {}

bool GameUI::IsOpen(const std::string& screenName) const {
    return current_ == screenName;
}

}  // namespace striker
