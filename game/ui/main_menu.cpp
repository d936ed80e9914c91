/*
 * Decides which parts of the title screen are visible for the current match state, level kind and
 * tutorial progress, and turns its buttons into calls on the game logic and the other screens.
 * start() does the full layout once; Open() and OpenAfterStadiumShow() adjust parts of it later. A
 * start press that comes before the level is ready is remembered and replayed by update(). The
 * coin counter and the big-game score belong to the in-game screen, which is reached through
 * display() and may be absent.
 */
#include "game/ui/main_menu.h"

#include <algorithm>

#include "engine/assets/asset.h"
#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/actors/ball_controller.h"
#include "game/audio_fx/sound_controller.h"
#include "game/camera/camera_control.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/meta/shop_rules.h"
#include "game/services/tessel.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/exit_screen.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/play_menu.h"
#include "game/ui/secret_menu.h"
#include "game/ui/setting_controller.h"
#include "game/ui/widget_helpers.h"
#include "game/util/text_case.h"

namespace striker {
namespace {

// Runs during static initialisation. The parts are joined by &&, so each registration runs only if
// those before it gave true.
[[maybe_unused]] const bool registered =
    eng::reflect<MainMenu, MenuScreen>("MainMenu")
        .field("startButton", &MainMenu::startButton)
        .field("levelText", &MainMenu::levelText)
        .field("levelTipText", &MainMenu::levelTipText)
        .field("levelTip", &MainMenu::levelTip)
        .field("countryName", &MainMenu::countryName)
        .field("tutorialObject", &MainMenu::tutorialObject)
        .field("logo", &MainMenu::logo)
        .field("logoImage", &MainMenu::logoImage)
        .field("bigGame", &MainMenu::bigGame)
        .field("flag", &MainMenu::flag)
        .field("startButtonText", &MainMenu::startButtonText)
        .field("settingButton", &MainMenu::settingButton)
        .field("shopButton", &MainMenu::shopButton)
        .field("shopIndicator", &MainMenu::shopIndicator) &&
    eng::ui::registerCall<MainMenu>("MainMenu.StartButton", &MainMenu::StartButton) &&
    eng::ui::registerCall<MainMenu>("MainMenu.OpenSettings", &MainMenu::OpenSettings) &&
    eng::ui::registerCall<MainMenu>("MainMenu.OpenShop", &MainMenu::OpenShop) &&
    eng::ui::registerCall<MainMenu>("MainMenu.OpenExitScreen", &MainMenu::OpenExitScreen) &&
    eng::ui::registerCall<MainMenu>("MainMenu.OpenAfterStadiumShow",
                                    &MainMenu::OpenAfterStadiumShow);

// Anchored heights of the tutorial layout (logo and the hint text sit lower).
constexpr float kBigGameStartTextY = -500.0f;
constexpr float kTutorialLogoY = -470.0f;
constexpr float kTutorialTextY = -740.0f;

using widgets::Show;

using widgets::SetText;

// Changes the height and keeps x. An empty reference, or an object without a rect, is left alone.
template <class T>
void moveToY(const eng::Ref<T>& ref, float y) {
    T* c = ref.get();
    eng::RectTransform* rt =
        c ? c->gameObject().template getComponent<eng::RectTransform>() : nullptr;
    if (rt)
        rt->setAnchoredPosition({rt->anchoredPosition.x, y});
}

// Takes a pointer to a member, so the clip is read from the controller only after the controller
// is known to exist.
void playSound(SoundController::Clip SoundController::*clip) {
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->*clip);
}

// Null when the interface root or its in-game screen is missing, so callers test the result before
// using it.
InGameUI* display() {
    GameUI* ui = The::GameUI.get();
    return ui ? ui->screens.inGameUI.get() : nullptr;
}

std::string goalHint() {
    return TesselLocalizedText::GetLocalizedValue(
        "scoreXGoalsToWin", std::to_string(Var::GetGoalTarget(Var::saveData.match)));
}

}  // namespace

bool MainMenu::ShopAffordable() const {
    return shop::CheckPossibleBuyItem(Tessel::gameConfig());
}

// The two directions differ: showing only activates the score object, while hiding is left to the
// in-game screen's own HideScore().
void MainMenu::ShowBigGameScore(bool show) {
    InGameUI* d = display();
    if (!d)
        return;
    if (show)
        Show(d->mainScoreObject, true);
    else
        d->HideScore();
}

// Two match states get a layout. GameOn is handled first; for Start the cases are tried in order:
// the ARC_TUTORIAL match, a big game, other matches after the tutorial, and last the tutorial
// itself. started_ is set at the top, so LevelReady() can become true even when another state ends
// the method early.
void MainMenu::start() {
    started_ = true;
    GameLogic* logic = The::GameLogic.get();
    const SaveData& save = Var::saveData;
    const bool big = logic && logic->bigGame;
    const bool bonus = logic && logic->isBonusLevel;
    InGameUI* d = display();

    // Off only for a big game whose show is still due.
    Var::SHOW_TUTORIAL = !(big && GameLogic::showBigGameNeeded);
    Show(startButtonText, false);
    if (Var::SHOW_TUTORIAL)
        Show(tutorialObject, true);
    Show(shopIndicator, ShopAffordable());

    const PlayMenu::MatchState state = PlayMenu::state;
    if (state != PlayMenu::MatchState::Start && state != PlayMenu::MatchState::GameOn) {
        eng::log::error("State: ", PlayMenu::StateName(state));
        // Close() returns at once on a screen that is not open, so the flag is set by hand to make
        // it run.
        open = true;
        Close(true);
        return;
    }

    if (d)
        d->SetCurrency();
    if (logic)
        logic->SetPhase(Phase::UI);
    if (d)
        Show(d->releaseObject, false);

    if (state == PlayMenu::MatchState::GameOn) {
        Show(bigGame, false);
        Show(logoImage, true);
        Show(shopButton, false);
        if (save.tutorialPassed) {
            // The goal hint is left out in a bonus level, and SetScoreText() below gets the same
            // condition.
            Show(levelTip, !bonus);
            Show(levelTipText, !bonus);
            Show(levelText, false);
            SetText(levelTipText, goalHint());
        } else {
            if (d)
                d->HideCurrency();
            Show(levelTip, false);
            Show(levelText, false);
        }
        ShowBigGameScore(big);
        if (logic) {
            logic->SetScoreText(!bonus);
            logic->SetTimeText();
        }
        Show(logo, false);
    } else {
        Show(levelTip, false);
        Show(levelText, true);
        ShowBigGameScore(false);
        // Tested before the big-game case, so this match gets the plain match layout even if it is
        // also a big game.
        if (save.tutorialPassed && save.match == Var::ARC_TUTORIAL) {
            GameLogic::arcShooting = false;
            Show(bigGame, false);
            Show(logo, true);
            Show(levelText, true);
            SetText(levelText,
                    TesselLocalizedText::GetLocalizedValue("matchX", std::to_string(save.match)));
        } else if (save.tutorialPassed && big) {
            Show(shopButton, !GameLogic::hideShopButton);
            Show(bigGame, true);
            Show(logo, false);
            Show(levelText, false);
            Show(startButtonText, true);
            SetText(startButtonText, TesselLocalizedText::GetLocalizedValue("tapToStart"));
            moveToY(startButtonText, kBigGameStartTextY);
            // logic cannot be null here, because big is true only when it exists.
            const auto& levels = logic->bigGameLevels;
            // The saved index is kept inside the catalogue by the match flow; a stale one shows
            // no flag rather than reading past the list.
            const BigGameLevel* level =
                save.bigGame >= 0 && save.bigGame < static_cast<int>(levels.size())
                    ? levels[static_cast<std::size_t>(save.bigGame)]
                    : nullptr;
            if (level) {
                if (eng::Image* picture = flag.get())
                    picture->sprite = eng::AssetDatabase::instance().find<eng::Sprite>(level->flag);
                SetText(countryName,
                        text::ToUpper(TesselLocalizedText::GetLocalizedValue(level->countryName)));
            }
        } else if (save.tutorialPassed) {
            Show(bigGame, false);
            Show(logo, true);
            Show(levelText, true);
            // The saved bonus index counts from 0 and is shown from 1, so index 0 reads as bonus
            // level 1. The match number is shown as stored.
            SetText(levelText, bonus ? TesselLocalizedText::GetLocalizedValue(
                                           "bonusLevel", std::to_string(save.bonusLevel + 1))
                                     : TesselLocalizedText::GetLocalizedValue(
                                           "matchX", std::to_string(save.match)));
        } else {
            Show(shopButton, false);
            Show(settingButton, false);
            Show(bigGame, false);
            Show(logo, false);
            Show(levelText, false);
            Show(startButtonText, true);
            SetText(startButtonText, TesselLocalizedText::GetLocalizedValue("holdToAim"));
            // SetCurrency() has already run above for both states, so the counter has to be hidden
            // again for the tutorial.
            if (d)
                d->HideCurrency();
            SetText(levelText, TesselLocalizedText::GetLocalizedValue("holdToAim"));
            moveToY(logoImage, kTutorialLogoY);
            moveToY(levelText, kTutorialTextY);
        }
    }

    // A prize takes precedence over autoOpen: the shop is opened instead of this menu. The flag is
    // static and outlives this object, so it is cleared here to let the next start open the menu
    // as usual.
    if (GameLogic::prizeGot) {
        if (d)
            d->SetCurrency();
        if (logic)
            logic->SetPhase(Phase::UI);
        OpenShop();
        GameLogic::prizeGot = false;
    } else if (autoOpen) {
        // This override replaces MenuScreen::start(), so the automatic opening has to be done
        // here, once the layout is complete.
        Open(true, true);
    }
}

// The base call returns early if the screen is already open, but the lines after it still run and
// bring the shop marker and the score up to date.
void MainMenu::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    if (GameUI* ui = The::GameUI.get())
        ui->DisableBackgroundFade();
    Show(shopIndicator, ShopAffordable());
    // The score shows only when a big game has left the Start state.
    if (PlayMenu::state != PlayMenu::MatchState::Start) {
        const GameLogic* logic = The::GameLogic.get();
        ShowBigGameScore(logic && logic->bigGame);
    } else {
        ShowBigGameScore(false);
    }
}

bool MainMenu::LevelReady() const {
    // Without a ball the camera never takes its start position; nothing is gained by waiting.
    const CameraControl* camera = The::CameraControl.get();
    // A missing camera, a placed one or a missing ball is enough once start() has run; a ball with
    // an unplaced camera keeps the answer false.
    return started_ && (!camera || camera->IsPlaced() || !The::BallController);
}

void MainMenu::update() {
    // The flag is cleared before the call, so one remembered press leads to one start.
    if (startPending_ && LevelReady()) {
        startPending_ = false;
        StartButton();
    }
}

// Once the level is ready there is either a show to run (big game first, then stadium) or, in an
// unfinished tutorial, a direct move to aiming. The shows take precedence over the tutorial case.
void MainMenu::StartButton() {
    // A tap in the first frame of the scene would otherwise be undone by the level's own
    // start-up (which puts the match back in UI) and would fly the camera in from nowhere.
    if (!LevelReady()) {
        // A flag rather than a count, so several early taps still start the match once.
        startPending_ = true;
        return;
    }
    SecretMenu::StartFpsCount();
    InGameUI* d = display();
    if (d)
        d->HideCurrency();
    GameLogic* logic = The::GameLogic.get();
    GameUI* ui = The::GameUI.get();
    if (logic && GameLogic::showStadiumNeeded) {
        if (logic->bigGame && GameLogic::showBigGameNeeded) {
            // Only the big-game flag is cleared here. showStadiumNeeded is left as it is, so a
            // later press can still take the stadium branch.
            GameLogic::showBigGameNeeded = false;
            logic->ShowBigGame();
        } else {
            logic->SetPhase(Phase::Aim);
            GameLogic::showStadiumNeeded = false;
            logic->ShowStadium();
        }
        if (ui && d)
            ui->SwitchScreens(d, false);
    } else if (logic && !Var::saveData.tutorialPassed) {
        logic->SetPhase(Phase::Aim);
        if (d)
            d->OpenInGameUI();
    }
    // Reached by each press that passes the readiness check, including one replayed by update(),
    // but not by a press that is only being remembered.
    Tessel::trackLevelStarted(Var::saveData.match);
}

void MainMenu::OpenSettings() {
    // The score is part of the in-game screen and does not close with this menu, so it is hidden
    // here; Open() decides about it again on the way back.
    ShowBigGameScore(false);
    playSound(&SoundController::settingOpen);
    GameUI* ui = The::GameUI.get();
    if (ui && ui->screens.settings)
        ui->SwitchScreens(ui->screens.settings.get(), false);
}

// Also called by start() when a prize is waiting, not just by the button. A missing shop screen is
// logged and this menu then stays as it is.
void MainMenu::OpenShop() {
    playSound(&SoundController::shopOpen);
    GameUI* ui = The::GameUI.get();
    if (ui && ui->screens.shopController)
        ui->SwitchScreens(ui->screens.shopController.get(), true);
    else
        eng::log::error("Can't find menu screen ShopController");
}

void MainMenu::OpenExitScreen() {
    GameUI* ui = The::GameUI.get();
    // Opened directly rather than through SwitchScreens(), and without asking it to record a
    // previous menu.
    if (ExitScreen* exit = ui ? ui->screens.exitScreen.get() : nullptr)
        exit->Open(true, false);
}

bool MainMenu::OnBackKey() {
    OpenExitScreen();
    return true;
}

// Calls the base Open() and so skips this class's override: the background fade and the shop
// marker are not touched. The settings, shop and start parts are hidden, leaving the goal hint,
// which a bonus level does not show either.
void MainMenu::OpenAfterStadiumShow() {
    MenuScreen::Open(true, false);
    Show(settingButton, false);
    Show(shopButton, false);
    GameLogic* logic = The::GameLogic.get();
    const bool bonus = logic && logic->isBonusLevel;
    Show(levelTip, !bonus);
    Show(levelTipText, !bonus);
    SetText(levelTipText, goalHint());
    Show(levelText, false);
    Show(logo, false);
    Show(startButtonText, false);
    ShowBigGameScore(logic && logic->bigGame);
    if (logic) {
        logic->SetScoreText(!bonus);
        logic->SetTimeText();
    }
}

}  // namespace striker
