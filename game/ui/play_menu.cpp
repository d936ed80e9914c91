/*
 * Shows the state of the match between plays and simulates the opponents' turn. Opening the panel
 * first rolls for an opponent goal and moves the clock, and only then picks the title and has the
 * game logic set its score and time texts, so these follow the result of the roll. State, score
 * and clock are static and shared beyond this panel. Continuing sets the state to GameOn, puts the
 * game logic in the aim phase and switches to the in-game display.
 */
#include "game/ui/play_menu.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/main_menu.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<PlayMenu, MenuScreen>("PlayMenu") &&
    eng::ui::registerCall<PlayMenu>("PlayMenu.ContinueGameBtn", &PlayMenu::ContinueGameBtn);

}  // namespace

const char* PlayMenu::StateName(MatchState s) {
    switch (s) {
        case MatchState::Start:
            return "Start";
        case MatchState::GameOn:
            return "GameOn";
        case MatchState::EnemyScore:
            return "EnemyScore";
        case MatchState::MatchOver:
            return "MatchOver";
    }
    return "?";
}

void PlayMenu::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    GameUI* ui = The::GameUI.get();
    if (ui)
        ui->EnableBackgroundFade(0.4f, true);
    if (MainMenu* menu = ui ? ui->screens.mainMenu.get() : nullptr) {
        if (eng::GameObject* hint = menu->tutorialObject.get())
            hint->setActive(Var::SHOW_TUTORIAL && Var::FIRST_ENTER);
    }
    // Has to run before the title is chosen, because it can turn the state into EnemyScore. Each
    // opening rolls again, so opening the panel twice can cost two goals and two time skips.
    CalculateEnemyGoalChance();
    if (InGameUI* display = ui ? ui->screens.inGameUI.get() : nullptr)
        display->HideCurrency();
    const char* key = "start";
    switch (state) {
        case MatchState::Start:
            key = "start";
            break;
        case MatchState::GameOn:
            key = "successfulDefense";
            break;
        case MatchState::EnemyScore:
            key = "opponentScored";
            break;
        case MatchState::MatchOver:
            key = "matchOver";
            break;
    }
    if (eng::Text* label = title.get())
        label->text = TesselLocalizedText::GetLocalizedValue(key);
    if (GameLogic* logic = The::GameLogic.get()) {
        logic->SetScoreText(false);
        logic->SetTimeText();
    }
}

void PlayMenu::CalculateEnemyGoalChance() {
    // With LAST_SECONDS or less on the clock the opponents get no roll and no time is skipped.
    if (GameLogic::GameTime - Var::LAST_SECONDS <= 0.0f)
        return;
    if (eng::Random::value() < GameLogic::FinalGoalChance) {
        state = MatchState::EnemyScore;
        GameLogic::enemyScore += 1;
    }
    // The clock jumps whether or not the opponents scored.
    GameLogic::GameTime -= eng::Random::range(Var::MIN_TIME_SKIP, Var::MAX_TIME_SKIP);
}

void PlayMenu::ContinueGameBtn() {
    // The state is static, so an EnemyScore left here would still title the next opening.
    state = MatchState::GameOn;
    GameUI* ui = The::GameUI.get();
    if (GameLogic* logic = The::GameLogic.get())
        logic->SetPhase(Phase::Aim);
    if (ui && ui->screens.inGameUI)
        ui->SwitchScreens(ui->screens.inGameUI.get(), false);
}

}  // namespace striker
