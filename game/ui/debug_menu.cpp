/*
 * Runs a debug screen whose buttons change the save data, shared static flags and the running game
 * directly. Its methods are registered by name, so that buttons in scene data can call them.
 * Toggles act on a flag and repaint their own button, while jumps between levels or big games
 * write the save first and then load scene 0, which starts the game again from the saved state.
 * Opening the menu brings its widgets in line with the current values, because these can change
 * while it is closed.
 */
#include "game/ui/debug_menu.h"
#include "game/actors/virtual_joystick.h"

#include <algorithm>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/core/big_game_won.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/meta/skin_catalogue.h"
#include "game/services/tessel.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/main_menu.h"

namespace striker {
namespace {

// The method is a template argument, so one line per button is enough below. The registered name
// carries the class prefix, as in "DebugMenu.AddCash".
template <void (DebugMenu::*Method)()>
bool call(const char* name) {
    return eng::ui::registerCall<DebugMenu>(std::string("DebugMenu.") + name, Method);
}

// Runs during static initialisation. The && chain stops at the first registration that returns
// false, leaving the later ones undone. The strings are what content refers to, so renaming a
// method must not change them by accident.
[[maybe_unused]] const bool registered =
    eng::reflect<DebugMenu, MenuScreen>("DebugMenu")
        .field("background", &DebugMenu::background)
        .field("joystickImage", &DebugMenu::joystickImage)
        .field("enabledColor", &DebugMenu::enabledColor)
        .field("dissabledColor", &DebugMenu::dissabledColor)
        .field("playLuckyLadder", &DebugMenu::playLuckyLadder)
        .field("match", &DebugMenu::match)
        .field("arcingShotText", &DebugMenu::arcingShotText)
        .field("arcingShotImage", &DebugMenu::arcingShotImage) &&
    call<&DebugMenu::ShowDebugMenu>("ShowDebugMenu") &&
    call<&DebugMenu::CloseDebugMenu>("CloseDebugMenu") &&
    call<&DebugMenu::EnableDissableJoystick>("EnableDissableJoystick") &&
    call<&DebugMenu::ToggleArcingShot>("ToggleArcingShot") &&
    call<&DebugMenu::AddCash>("AddCash") && call<&DebugMenu::AddSkins>("AddSkins") &&
    call<&DebugMenu::OpenPrizeKick>("OpenPrizeKick") &&
    call<&DebugMenu::PlayLuckyLadder>("PlayLuckyLadder") &&
    call<&DebugMenu::NextLevel>("NextLevel") && call<&DebugMenu::PreviousLevel>("PreviousLevel") &&
    call<&DebugMenu::ClickNextBigGame>("ClickNextBigGame") &&
    call<&DebugMenu::ClickPrevBigGame>("ClickPrevBigGame") &&
    call<&DebugMenu::ResetGame>("ResetGame");

constexpr int kDebugCash = 1000;
// The lowest match number that a big-game jump leaves in the save.
constexpr int kFirstBigGameMatch = 7;
const eng::math::Color kOn{0.2f, 0.75f, 0.3f, 1.0f};
const eng::math::Color kOff{0.85f, 0.2f, 0.2f, 1.0f};

// MATCH_TEXT must contain "{0}": find would otherwise return npos and replace would throw. The 3
// is the length of that placeholder.
std::string matchText(int number) {
    std::string text = DebugMenu::MATCH_TEXT;
    text.replace(text.find("{0}"), 3, std::to_string(number));
    return text;
}

// Gives 0 while no GameLogic exists.
int bigGameCount() {
    const GameLogic* logic = The::GameLogic.get();
    return logic ? static_cast<int>(logic->bigGameLevels.size()) : 0;
}

// The big-game counter made full for the big game at the saved index (the last frequency entry
// once the big games loop).
void FillBigGameCounter() {
    SaveData& save = Var::saveData;
    const auto& frequency = GameLogic::bigGameFrequency;
    if (frequency.empty())
        return;
    const int last = static_cast<int>(frequency.size()) - 1;
    // The clamp keeps the index inside the table when there are more big games than entries. With
    // five entries, index 1 picks the second and index 7 the fifth; after a first loop the fifth
    // is used whatever the index.
    const int k = save.bigGameLoop > 0 ? last : std::clamp(save.bigGame, 0, last);
    save.gamesPlayedUntilBigGame = frequency[static_cast<std::size_t>(k)];
}

}  // namespace

void DebugMenu::awake() {
    MenuScreen::awake();
}

void DebugMenu::ShowDebugMenu() {
    menuOpen = true;
    Open(true, true);
    const GameLogic* logic = The::GameLogic.get();
    // The ladder belongs to a big game, so its button is usable only during one. PlayLuckyLadder
    // tests the same condition again.
    if (eng::Button* ladder = playLuckyLadder.get())
        ladder->interactable = logic && logic->bigGame;
    RefreshJoystickColor();
    if (eng::Text* label = match.get())
        label->text = matchText(Var::saveData.match);
    SetupArcShotBtn();
}

// Takes the same way out as the close call, so a changed joystick setting is applied here too.
bool DebugMenu::OnBackKey() {
    CloseDebugMenu();
    return true;
}

void DebugMenu::SetupArcShotBtn() {
    if (eng::Text* label = arcingShotText.get())
        label->text = GameLogic::arcShooting ? "Arcing shot: on" : "Arcing shot: off";
    if (eng::Image* image = arcingShotImage.get())
        image->color = GameLogic::arcShooting ? kOn : kOff;
}

void DebugMenu::RefreshJoystickColor() {
    if (eng::Image* image = joystickImage.get())
        image->color = JoystickEnabled ? enabledColor : dissabledColor;
}

// Applies the joystick choice and returns to the main menu. Both steps are skipped if their object
// does not exist.
void DebugMenu::CloseDebugMenu() {
    menuOpen = false;
    // The on-screen joystick follows JoystickEnabled once it exists in the scene.
    if (VirtualJoystick* joystick = The::VirtualJoystick.get()) {
        if (JoystickEnabled)
            joystick->ShowVirtualJoystick();
        else
            joystick->HideVirtualJoystick();
    }
    GameUI* ui = The::GameUI.get();
    if (ui && ui->screens.mainMenu)
        ui->SwitchScreens(ui->screens.mainMenu.get(), false);
}

// Changes only the flag and the button colour; the joystick itself is shown or hidden when the
// menu closes.
void DebugMenu::EnableDissableJoystick() {
    JoystickEnabled = !JoystickEnabled;
    RefreshJoystickColor();
}

void DebugMenu::ToggleArcingShot() {
    GameLogic::arcShooting = !GameLogic::arcShooting;
    SetupArcShotBtn();
}

// Adds the coins in memory and refreshes the display if there is one. Nothing is written to disk
// here; the amount goes out with the next save.
void DebugMenu::AddCash() {
    Var::saveData.coins += kDebugCash;
    GameUI* ui = The::GameUI.get();
    if (InGameUI* display = ui ? ui->screens.inGameUI.get() : nullptr)
        display->SetCurrency();
}

// The lambda is generic because the three catalogues may differ in type. It takes the unlocked
// list by reference, so the additions land in the real list.
void DebugMenu::AddSkins() {
    auto addAll = [](const auto& catalogue, ShopType type) {
        auto& unlocked = skins::Unlocked(type);
        for (const auto* skin : catalogue) {
            // Skips empty catalogue entries and skins already owned, so pressing the button again
            // adds no duplicates.
            if (skin && !skins::Owns(type, skin->key))
                unlocked.push_back(skin->key);
        }
    };
    addAll(skins::Balls(), ShopType::Ball);
    addAll(skins::Shirts(), ShopType::Shirt);
    addAll(skins::Hats(), ShopType::Hats);
    SaveData::Save();
}

void DebugMenu::OpenPrizeKick() {
    GameLogic* logic = The::GameLogic.get();
    if (!logic)
        return;
    logic->CalculatePrizeKick();
    GameUI* ui = The::GameUI.get();
    if (MainMenu* menu = ui ? ui->screens.mainMenu.get() : nullptr) {
        if (eng::GameObject* hint = menu->tutorialObject.get())
            hint->setActive(false);
    }
    // Set after CalculatePrizeKick, so the flag is true when PrizeKick starts, whatever that
    // calculation did with it.
    logic->prizeKickPlayable = true;
    logic->PrizeKick();
}

void DebugMenu::PlayLuckyLadder() {
    GameLogic* logic = The::GameLogic.get();
    if (!logic || !logic->bigGame)
        return;
    logic->LuckyLadder(
        BigGameJustWon(Var::saveData, static_cast<int>(logic->bigGameLevels.size())).index);
    CloseDebugMenu();
}

// Static values outlive the scene's objects, so loading a scene does not reset them; they are set
// back by hand before the load. Callers save first.
void DebugMenu::ReloadFromLoadingScene() {
    GameLogic::GameTime = 0.0f;
    GameLogic::lastPlayerIndex = -1;
    GameLogic::showStadiumNeeded = true;
    Var::stage = 0;
    eng::SceneManager::instance().loadScene(0);
}

void DebugMenu::NextLevel() {
    Var::stage = 0;
    Var::saveData.tutorialPassed = true;
    GameLogic::arcShooting = true;
    // The level a win of this one leads to.
    if (GameLogic* logic = The::GameLogic.get())
        logic->AdvanceLevel();
    // Saved after the level has advanced and before the reload, so that the new level is on disk
    // when the scene starts.
    SaveData::Save();
    ReloadFromLoadingScene();
}

void DebugMenu::PreviousLevel() {
    SaveData& save = Var::saveData;
    // Stops at the first match: 5 becomes 4, but 1 stays 1.
    save.match = std::max(1, save.match - 1);
    save.passedLevels -= 1;
    SaveData::Save();
    ReloadFromLoadingScene();
}

void DebugMenu::ClickNextBigGame() {
    NextBigGame();
}

void DebugMenu::NextBigGame() {
    SaveData& save = Var::saveData;
    const GameLogic* logic = The::GameLogic.get();
    // From index 0 outside a big game the index stays, so the first press leads to the first big
    // game instead of skipping it. Pressed again during that game, it moves on to 1.
    if (save.bigGame > 0 || (logic && logic->bigGame))
        save.bigGame += 1;
    // Filled before the wrap below. With five levels and five entries, stepping from 4 to 5 is
    // clamped to the last entry, the same one a looped save uses.
    FillBigGameCounter();
    if (save.bigGame >= bigGameCount()) {
        save.bigGame = 0;
        save.bigGameLoop += 1;
    }
    save.tutorialPassed = true;
    // Raises an early match to 7 and leaves a later one alone: 3 becomes 7, 12 stays 12.
    save.match = std::max(kFirstBigGameMatch, save.match);
    SaveData::Save();
    eng::SceneManager::instance().loadScene(0);
}

void DebugMenu::ClickPrevBigGame() {
    PrevBigGame();
}

void DebugMenu::PrevBigGame() {
    SaveData& save = Var::saveData;
    // Stops at the first big game. The loop count is untouched, so after a loop the counter still
    // takes the last frequency entry.
    save.bigGame = std::max(0, save.bigGame - 1);
    FillBigGameCounter();
    save.tutorialPassed = true;
    save.match = std::max(kFirstBigGameMatch, save.match);
    SaveData::Save();
    eng::SceneManager::instance().loadScene(0);
}

void DebugMenu::ResetGame() {
    // This reference is static and would otherwise outlast the screen it points to across the
    // reload.
    MenuScreen::activeScreen.reset();
    // Starts from a new record, so members not set below take SaveData's own initial values
    // instead of the player's old ones.
    SaveData fresh;
    fresh.match = 1;
    fresh.gamesPlayedUntilBigGame = 0;
    fresh.selectedBallSkin = fresh.selectedShirtSkin = "SuperBasic";
    fresh.tutorialPassed = false;
    fresh.unlockedBalls.clear();
    fresh.unlockedShirts.clear();
    fresh.shuffleBag.clear();
    fresh.bigGame = 0;
    fresh.coins = 0;
    fresh.firstPrizeAfterAdReceived = false;
    fresh.firstTimePrizeKick = true;
    // Replaces the whole record at once and must come before the save, which would otherwise write
    // the old progress back.
    Var::saveData = std::move(fresh);
    Var::FIRST_ENTER = true;
    SaveData::Save();
    ReloadFromLoadingScene();
}

}  // namespace striker
