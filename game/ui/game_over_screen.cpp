/*
 * Turns the phase in which a play ended into a result display, and books that result as part of
 * opening. Open first puts the shared widgets back to a neutral state, then picks a branch by
 * phase: a failed play, a goal, or the end of the match. The branches switch on what they need and
 * call the booking methods of GameLogic, so opening the screen changes progress as well as
 * visuals. Two coroutines, for the key slots and the big-game button, run on after Open and are
 * stopped at the next opening. The button handlers then lead to a reset, a prize kick or a
 * rewarded skip.
 */
#include "game/ui/game_over_screen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/tessel.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/play_menu.h"
#include "game/ui/score_point.h"
#include "game/ui/widget_helpers.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<GameOverScreen, MenuScreen>("GameOverScreen")
        .field("currencyText", &GameOverScreen::currencyText)
        .field("continueButton", &GameOverScreen::continueButton)
        .field("rewardObject", &GameOverScreen::rewardObject)
        .field("ball", &GameOverScreen::ball)
        .field("practiceContinueButton", &GameOverScreen::practiceContinueButton)
        .field("skipStageButton", &GameOverScreen::skipStageButton)
        .field("noThanks", &GameOverScreen::noThanks)
        .field("skipStageAndroid", &GameOverScreen::skipStageAndroid)
        .field("skipStageIos", &GameOverScreen::skipStageIos)
        .field("continueButtonGraphics", &GameOverScreen::continueButtonGraphics)
        .field("normalButtonSprite", &GameOverScreen::normalButtonSprite)
        .field("bonusButtonGraphics", &GameOverScreen::bonusButtonGraphics)
        .field("scoreLayout", &GameOverScreen::scoreLayout)
        .field("scorePoints", &GameOverScreen::scorePoints)
        .field("targetParents", &GameOverScreen::targetParents)
        .field("targetCenters", &GameOverScreen::targetCenters)
        .field("bigGameButtonAnimator", &GameOverScreen::bigGameButtonAnimator)
        .field("buttonText", &GameOverScreen::buttonText)
        .field("practiceContinueText", &GameOverScreen::practiceContinueText)
        .field("matchX", &GameOverScreen::matchX)
        .field("gamesLeftText", &GameOverScreen::gamesLeftText)
        .field("prizeKickTargets", &GameOverScreen::prizeKickTargets)
        .field("winState", &GameOverScreen::winState)
        .field("winStateTitle", &GameOverScreen::winStateTitle)
        .field("loseState", &GameOverScreen::loseState)
        .field("loseStateTitle", &GameOverScreen::loseStateTitle)
        .field("bigGame", &GameOverScreen::bigGame)
        .field("bigGameButton", &GameOverScreen::bigGameButton)
        .field("bonusGameButton", &GameOverScreen::bonusGameButton)
        .field("defaultFontSize", &GameOverScreen::defaultFontSize)
        .field("startingFontSize", &GameOverScreen::startingFontSize) &&
    eng::ui::registerCall<GameOverScreen>("GameOverScreen.ContinueButton",
                                          &GameOverScreen::ContinueButton) &&
    eng::ui::registerCall<GameOverScreen>("GameOverScreen.BonusGameButton",
                                          &GameOverScreen::BonusGameButton) &&
    eng::ui::registerCall<GameOverScreen>("GameOverScreen.BigGameButton",
                                          &GameOverScreen::BigGameButton) &&
    eng::ui::registerCall<GameOverScreen>("GameOverScreen.NoThanks", &GameOverScreen::NoThanks) &&
    eng::ui::registerCall<GameOverScreen>("GameOverScreen.BigGameButtonRotate",
                                          &GameOverScreen::BigGameButtonRotate) &&
    eng::ui::registerCall<GameOverScreen>("GameOverScreen.OpenGameScreen",
                                          &GameOverScreen::OpenGameScreen) &&
    eng::ui::registerCall<GameOverScreen>("GameOverScreen.SkipStage", &GameOverScreen::SkipStage);

using widgets::Show;

using widgets::SetText;

// Without a value the key is looked up with an empty one, which suits texts that carry no number.
std::string localized(const char* key, const std::string& value = {}) {
    return TesselLocalizedText::GetLocalizedValue(key, value);
}

template <class Widget>
void placeAtY(const eng::Ref<Widget>& widget, float y) {
    // Moves the object that carries the widget. A missing widget or RectTransform leaves the
    // layout alone, and x is always set to 0, so this suits horizontally centred items.
    Widget* w = widget.get();
    auto* rt = w ? w->gameObject().template getComponent<eng::RectTransform>() : nullptr;
    if (rt)
        rt->setAnchoredPosition({0.0f, y});
}

void placeObjectAtY(const eng::Ref<eng::GameObject>& object, float y) {
    auto* rt = object ? object->getComponent<eng::RectTransform>() : nullptr;
    if (rt)
        rt->setAnchoredPosition({0.0f, y});
}

// A null sprite keeps the picture already shown instead of blanking the image.
void picture(const eng::Ref<eng::Image>& image, const eng::Sprite* sprite) {
    if (eng::Image* i = image.get(); i && sprite)
        i->sprite = sprite;
}

// Null when the UI or its in-game screen does not exist, so callers test the result.
InGameUI* inGameDisplay() {
    GameUI* ui = The::GameUI.get();
    return ui ? ui->screens.inGameUI.get() : nullptr;
}

}  // namespace

// A form without parameters, which lets the opening be registered as a UI call.
void GameOverScreen::OpenGameScreen() {
    Open(true, true);
}

// The order matters here: reset the widgets, settle the phase, then show and book the outcome.
// Without GameLogic the screen opens but nothing is reset or booked.
void GameOverScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    GameLogic* logic = The::GameLogic.get();
    if (!logic)
        return;
    // The same widgets serve successive results, so whatever an earlier result switched on is
    // cleared before a branch is chosen.
    Show(skipStageButton, false);
    Show(noThanks, false);
    Show(skipStageIos, false);
    Show(skipStageAndroid, true);
    // A coroutine from the previous opening could otherwise switch on key slots or the big-game
    // button after they are hidden below.
    stopCoroutine(keyAnimation_);
    stopCoroutine(bigGameButtonSequence_);
    // Decided before the current failure is counted.
    showSkip = logic->StageSkipOffered();

    // ContinueButton starts a prize kick when this flag is set, so a flag left from an earlier
    // play must not survive into this one.
    logic->prizeKick = false;
    if (eng::Button* b = bigGameButton.get())
        b->interactable = false;
    Show(bigGameButton, false);
    Show(bonusGameButton, false);
    Show(bigGame, false);
    Show(continueButton, true);
    Show(practiceContinueButton, false);
    PlayMenu::state = logic->bigGame ? PlayMenu::MatchState::GameOn : PlayMenu::MatchState::Start;

    GameUI* ui = The::GameUI.get();
    if (InGameUI* display = inGameDisplay()) {
        display->HideCurrency();
        Show(display->mainScoreObject, logic->bigGame);
    }
    if (ui)
        ui->EnableBackgroundFade(1.0f, false);

    // Reaching the goal target ends the match at once. With a target of 3, the third goal arrives
    // in phase Goal but moves to Time here, so the switch below shows the match result instead of
    // a single goal.
    if (GameLogic::score >= Var::GetGoalTarget(Var::saveData.match))
        logic->SetPhase(Phase::Time);

    // Undoes the bonus picture and caption that SetupKeyProgessBar may have put on this button.
    picture(continueButtonGraphics, normalButtonSprite);
    placeObjectAtY(continueButton,
                   logic->bigGame ? CONTINUE_BUTTON_OFFSET_Y : CONTINUE_BUTTON_BASE_Y);
    SetText(buttonText, localized(CONTINUE_BUTTON_TEXT));
    Show(loseState, false);
    Show(winState, false);
    Show(prizeKickTargets, false);
    Show(bigGame, false);
    Show(matchX, false);
    Show(gamesLeftText, false);
    for (const auto& slot : targetParents)
        Show(slot, false);
    for (const auto& centre : targetCenters)
        Show(centre, false);
    GameLogic::hideShopButton = false;

    // A phase without a case leaves the widgets in their reset state and books nothing.
    switch (logic->GamePhase) {
        case Phase::Intersepted:
            // Until the tutorial is passed, an interception is titled with advice instead of the
            // plain outcome.
            ShowFailedPlay(Var::saveData.tutorialPassed ? "intercepted" : "avoidOpponents");
            if (SoundController* sound = The::SoundController.get())
                sound->PlaySound(sound->whistle, 0.3f);
            break;
        case Phase::OutOfBounds:
            ShowFailedPlay("outOfBounds");
            break;
        case Phase::Obstacle:
            ShowFailedPlay("obstacleHit");
            break;
        case Phase::Save:
            ShowFailedPlay("save");
            break;
        case Phase::Goal:
            ShowGoal();
            break;
        case Phase::Time:
            ShowMatchOver();
            break;
        default:
            break;
    }
}

// Shared by the four failed phases. The continue button is hidden, and the skip and refuse buttons
// appear together when showSkip was set in Open. The booking comes last and receives the phase,
// which tells it the kind of failure.
void GameOverScreen::ShowFailedPlay(const char* titleKey) {
    GameLogic* logic = The::GameLogic.get();
    Show(loseState, true);
    Show(ball, false);
    SetText(loseStateTitle, localized(titleKey));
    Show(description, false);
    Show(rewardObject, false);
    Show(continueButton, false);
    Show(skipStageButton, showSkip);
    Show(noThanks, showSkip);
    logic->BookFailedPlay(logic->GamePhase);
}

// Called from Open after its null check, so GameLogic is used here without another test; the same
// holds for the other outcome methods.
void GameOverScreen::ShowGoal() {
    GameLogic* logic = The::GameLogic.get();
    Show(winState, true);
    placeAtY(winStateTitle, TITLE_OFFSET_ZERO);
    SetText(winStateTitle, localized("goal"));
    Show(rewardObject, false);
    Show(currencyText, false);
    Show(description, true);
    SetText(description,
            std::to_string(GameLogic::score) + ":" + std::to_string(GameLogic::enemyScore));
    SetText(practiceContinueText, localized(NEXT_MATCH));
    // Booked before the skipped flag is read below, so the display follows the state after
    // booking.
    logic->BookGoal();
    if (logic->skipped) {
        Show(rewardObject, true);
        Show(currencyText, true);
    } else if (!logic->bigGame) {
        // The key bar and the goal reward belong to ordinary matches; a big game shows the score
        // alone.
        SetupKeyProgessBar();
        ShowReward(Var::PRICE_FOR_GOAL);
    }
}

void GameOverScreen::ShowReward(int amount) {
    Show(rewardObject, true);
    Show(currencyText, true);
    SetText(currencyText, "+" + std::to_string(amount));
    // The shown reward is credited (and saved) once, as the coins fly to the counter.
    if (GameUI* ui = The::GameUI.get())
        ui->PlayCoinAnimation(amount);
}

void GameOverScreen::ShowMatchOver() {
    GameLogic* logic = The::GameLogic.get();
    // A draw counts as a loss: 2:2 goes to the losing branch.
    const bool won = GameLogic::score > GameLogic::enemyScore;
    if (won)
        ShowWonMatch();
    else {
        Show(bigGame, false);
        Show(loseState, true);
        Show(ball, false);
        SetText(loseStateTitle, localized("lose"));
        // ShowWonMatch does its own booking, so this call stays in the losing branch and the match
        // is booked once.
        logic->BookMatchOver();
    }
    if (InGameUI* display = inGameDisplay())
        display->SetCurrency();
    SetText(description,
            std::to_string(GameLogic::score) + ":" + std::to_string(GameLogic::enemyScore));
    Show(description, false);
}

void GameOverScreen::ShowWonMatch() {
    GameLogic* logic = The::GameLogic.get();
    // These facts are taken before BookMatchOver, so the display describes the match just played
    // even if the booking changes the record.
    const bool tutorialMatch = !Var::saveData.tutorialPassed;
    const bool big = logic->bigGame;
    const bool regular = !tutorialMatch && !big && !logic->isBonusLevel;
    const int matchWon = Var::saveData.match;
    bool prizeKickDue = false;
    if (big) {
        placeAtY(winStateTitle, TITLE_OFFSET_ZERO);
        Show(rewardObject, false);
    } else {
        SetText(buttonText, localized(NEXT_MATCH));
        SetText(practiceContinueText, localized(NEXT_MATCH));
        // The bar and the prize kick are settled before the match is booked, so they work from the
        // keys and levels as they stood at the final whistle.
        prizeKickDue = SetupKeyProgessBar();
    }
    Show(winState, true);
    // A big-game win gets its own title at the large size and no continue button; other wins are
    // titled as a goal and keep it for now.
    if (!tutorialMatch && big) {
        Show(continueButton, false);
        SetText(winStateTitle, localized("win"));
        if (eng::Text* t = winStateTitle.get())
            t->fontSize = startingFontSize;
    } else {
        Show(continueButton, true);
        SetText(winStateTitle, localized("goal"));
    }
    logic->BookMatchOver();
    if (logic->skipped) {
        Show(rewardObject, false);
    } else if (!big) {
        // The coins are credited here even where the reward object is hidden again further down.
        ShowReward(Var::PRICE_FOR_WIN);
    }
    // Regular matches lead to the path or the prize kick, and tutorial matches to their own
    // caption. A bonus level matches none of these branches and keeps the continue button and any
    // reward shown above.
    if (regular) {
        Show(continueButton, false);
        Show(rewardObject, false);
        Show(practiceContinueButton, true);
        Show(bigGame, true);
        Show(matchX, true);
        SetText(matchX, localized(MATCH_COMPLETE, std::to_string(matchWon)));
        const int frequency = logic->CurrentBigGameFrequency();
        // Read after BookMatchOver, so a change the booking makes to the counter is included.
        const bool bigGameNext = Var::saveData.gamesPlayedUntilBigGame >= frequency;
        // With no prize kick due the path is drawn. With one due and the big game reached, the
        // bonus button replaces the other ways on. With one due earlier, neither happens and
        // practiceContinueButton stays.
        if (!prizeKickDue) {
            // The arguments make the remaining count equal to frequency minus games played. With a
            // frequency of 4 and 2 games played, count is 1 and max is 5, so 5 - 1 - 2 = 2 games
            // are left.
            SetBigGamePath(Var::saveData.gamesPlayedUntilBigGame - 1, frequency + 1);
        } else if (bigGameNext) {
            Show(bonusGameButton, true);
            Show(bigGame, false);
            Show(continueButton, false);
            Show(practiceContinueButton, false);
        }
    } else if (big) {
        Show(bigGame, false);
    } else if (tutorialMatch) {
        if (InGameUI* display = inGameDisplay())
            display->HideCurrency();
        placeObjectAtY(continueButton, CONTINUE_BUTTON_OFFSET_Y);
        Show(bigGame, false);
        Show(rewardObject, false);
        Show(matchX, true);
        SetText(matchX, localized(TUTORIAL_COMPLETE));
    }
}

// Lays out the title with or without the key bar, then asks for a prize kick. The request is made
// even when the bar is hidden, so the returned value does not depend on what the player sees.
bool GameOverScreen::SetupKeyProgessBar() {
    GameLogic* logic = The::GameLogic.get();
    const bool barShown = Var::saveData.tutorialPassed && !logic->bigGame &&
                          Var::saveData.passedLevels >= Tessel::gameConfig().target_appear_level;
    Show(prizeKickTargets, barShown);
    // The title moves up and shrinks to make room for the bar: by default from -14 to 33 and from
    // size 145 to 95.
    placeAtY(winStateTitle, barShown ? TITLE_OFFSET : TITLE_OFFSET_ZERO);
    if (eng::Text* t = winStateTitle.get()) {
        t->fontSize = barShown ? defaultFontSize : startingFontSize;
        t->resizeTextMaxSize = t->fontSize;
    }
    // The keys before a prize kick takes its price, so a granted kick shows a full bar.
    if (barShown) {
        stopCoroutine(keyAnimation_);
        keyAnimation_ = startCoroutine(KeyAnimation(Var::saveData.keys));
    }
    if (!logic->GrantPrizeKick())
        return false;
    // Reached when a kick was granted: the continue button takes the bonus look, which the next
    // Open removes.
    picture(continueButtonGraphics, bonusButtonGraphics);
    SetText(buttonText, localized(BONUS_BUTTON_TEXT));
    return true;
}

// The key count is a by-value parameter, so the coroutine keeps its own number while the saved one
// may change.
eng::Routine GameOverScreen::KeyAnimation(int keys) {
    // The two lists may differ in length, so the loop covers the longer one and tests each access
    // against its own list.
    const std::size_t slots = std::max(targetParents.size(), targetCenters.size());
    for (std::size_t i = 0; i < slots; ++i) {
        // Slots appear one after another: the first after about 0.15 seconds, the third after
        // about 0.45.
        co_await eng::WaitForSeconds{0.15f};
        const int index = static_cast<int>(i);
        eng::Animator* slot = i < targetParents.size() ? targetParents[i].get() : nullptr;
        if (slot)
            slot->gameObject().setActive(true);
        // With 2 keys the centres at indexes 0 and 1 are lit, and index 1, the newest key, gets
        // the transition. With 0 keys nothing is lit and no index matches.
        if (i < targetCenters.size())
            Show(targetCenters[i], index < keys);
        if (slot) {
            // Set before the trigger, so the animation that starts already sees the right value.
            slot->setBool("Transition", index == keys - 1);
            slot->setTrigger("Start");
        }
    }
}

// Here count is the index of the last marker reached and max the number of markers, the cup
// included. A count of -1 means no game has been played yet, and the first marker is then the next
// one.
void GameOverScreen::SetBigGamePath(int count, int max) {
    Show(gamesLeftText, true);
    const int left = max - count - 2;
    // The big game is due. With a frequency of 4 and 4 games played, count is 3 and max is 5,
    // which leaves 0. A negative result is also shown as "0", and the ordinary ways on give place
    // to the big-game button.
    if (left <= 0) {
        SetText(gamesLeftText, localized(LEVELS_LEFT, "0"));
        // Cleared again by the next Open.
        GameLogic::hideShopButton = true;
        Show(practiceContinueButton, false);
        Show(continueButton, false);
        BigGameButtonRotate();
    } else {
        SetText(gamesLeftText, localized(LEVELS_LEFT, std::to_string(left)));
    }

    // The frequency comes from the remote settings: a path longer than the table uses its
    // closest row, and markers beyond the ones on the screen are left out.
    constexpr int rows = static_cast<int>(std::size(spacing));
    // Five markers read index 4, a gap of 30; nine markers are clamped to index 5, a gap of 15.
    // The clamp also keeps a max of 0 from reading before the table.
    const float gap = spacing[std::clamp(max - 1, 0, rows - 1)];
    if (eng::HorizontalLayoutGroup* layout = scoreLayout.get())
        layout->spacing = gap;
    for (std::size_t n = 0; n < scorePoints.size(); ++n) {
        ScorePoint* marker = scorePoints[n].get();
        if (!marker)
            continue;
        const int i = static_cast<int>(n);
        marker->gameObject().setActive(i < max);
        // The line follows the gap, so both change together: a gap of 30 gives a width of 105.
        marker->SetLineWidth(gap + 75.0f);
        Show(marker->particle, false);
        // Markers up to and including count carry a ball, but the line is filled only below count.
        // With a count of 1, markers 0 and 1 have balls and just the line leaving marker 0 is
        // filled.
        marker->SetBall(count >= i);
        // The cup ends the path: no line leads on from it.
        for (const auto* part : {&marker->lineShadow, &marker->whiteLine, &marker->line})
            Show(*part, i != max - 1);
        if (i == max - 1)
            marker->SetCup();
        marker->SetLine(i < count);
        // Two neighbours are animated: the marker just reached plays its animation, and the one
        // after it is flagged as next and gets the particles that were switched off above.
        if (i == count || i == count + 1) {
            if (eng::Animator* a = marker->animator.get())
                a->setBool("Next", i == count + 1);
            marker->PlayAnimation(i == count);
            Show(marker->particle, i == count + 1);
        }
    }
}

void GameOverScreen::BigGameButtonRotate() {
    // A repeated call starts the reveal over instead of letting two sequences enable the button at
    // different times.
    stopCoroutine(bigGameButtonSequence_);
    bigGameButtonSequence_ = startCoroutine(BigGameButtonSequence());
}

eng::Routine GameOverScreen::BigGameButtonSequence() {
    // The button appears after 1.5 seconds but accepts presses 0.9 seconds later, about 2.4 in
    // total, so a tap during its entrance does nothing.
    if (eng::Button* b = bigGameButton.get())
        b->interactable = false;
    co_await eng::WaitForSeconds{1.5f};
    if (eng::Animator* a = bigGameButtonAnimator.get())
        a->setTrigger("show");
    Show(bigGameButton, true);
    co_await eng::WaitForSeconds{0.9f};
    if (eng::Button* b = bigGameButton.get())
        b->interactable = true;
}

// Common handler for the ways on. A won big game closes the screen and resets. Otherwise prizeKick
// decides between a plain reset, which does not close the screen here, and the prize kick. A lost
// big game takes this second test as well.
void GameOverScreen::ContinueButton() {
    GameLogic* logic = The::GameLogic.get();
    if (!logic)
        return;
    if (logic->bigGame && GameLogic::score > GameLogic::enemyScore) {
        Close(true);
        logic->ResetGame();
    } else if (!logic->prizeKick) {
        logic->ResetGame();
    } else {
        logic->PrizeKick();
        Close(true);
    }
}

void GameOverScreen::BonusGameButton() {
    ContinueButton();
}

void GameOverScreen::BigGameButton() {
    ContinueButton();
}

// The screen closes even when GameLogic is missing; the reset needs it.
void GameOverScreen::NoThanks() {
    Close(true);
    if (GameLogic* logic = The::GameLogic.get())
        logic->ResetGame();
}

void GameOverScreen::ShowContinueButton() {
    Show(continueButton, true);
}

}  // namespace striker

namespace striker {

void GameOverScreen::SkipStage() {
    // The failed phase is cleared before the advertisement is requested, so it no longer stands
    // while the answer is pending. Without GameLogic no advertisement is shown.
    if (GameLogic* logic = The::GameLogic.get())
        logic->SetPhase(Phase::None);
    else
        return;
    Tessel::showRewarded("ad_rewarded_skip_stage",
                         [screen = eng::Ref<GameOverScreen>(this)](bool rewarded) {
                             GameLogic* logic = The::GameLogic.get();
                             if (!logic)
                                 return;
                             if (rewarded) {
                                 // A granted skip is handed over entirely to GameLogic; the screen
                                 // is not closed here.
                                 logic->SkipStageRewarded();
                                 return;
                             }
                             // No reward ends like NoThanks: the screen closes if it still exists,
                             // and the stage is reset either way.
                             if (GameOverScreen* s = screen.get())
                                 s->Close(true);
                             logic->ResetGame();
                         });
}

}  // namespace striker
