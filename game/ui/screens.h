#pragma once
// One reference to each screen of the game scene (set in the scene). Screens that other parts of
// the game build later are held as plain MenuScreens until their classes exist.
#include "engine/core/ref.h"

namespace striker {

class MenuScreen;
class InGameUI;
class DebugMenu;
class PlayMenu;
class MainMenu;
class SettingController;
class RateUsScreen;
class ExitScreen;

struct Screens {
    eng::Ref<InGameUI> inGameUI;
    eng::Ref<MenuScreen> gameOver;
    eng::Ref<DebugMenu> debugMenu;
    eng::Ref<PlayMenu> playMenu;
    eng::Ref<MainMenu> mainMenu;
    eng::Ref<MenuScreen> extraTime;
    eng::Ref<SettingController> settings;
    eng::Ref<RateUsScreen> rateUs;
    eng::Ref<ExitScreen> exitScreen;
    eng::Ref<MenuScreen> shopController;
    eng::Ref<MenuScreen> prizeKickScreen;
    eng::Ref<MenuScreen> luckyTowerScreen;
};

}  // namespace striker
