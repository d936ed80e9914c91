/*
 * Offers extra match time against a countdown and settles the offer one way. Open starts the Timer
 * coroutine, which drains the ring and then takes the refusing path itself. Both answers stop that
 * coroutine first, so a choice is not followed by a second one when the time runs out. A refusal
 * or an unrewarded advertisement leads to the result screen, while a granted reward sets the game
 * clock and restarts play.
 */
#include "game/ui/extra_time_screen.h"

#include <cmath>
#include <string>

#include "engine/assets/reflect.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/tessel.h"
#include "game/services/tessel_app.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/game_ui.h"
#include "game/ui/play_menu.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<ExtraTimeScreen, MenuScreen>("ExtraTimeScreen")
        .field("timerImage", &ExtraTimeScreen::timerImage)
        .field("rewardTime", &ExtraTimeScreen::rewardTime) &&
    eng::ui::registerCall<ExtraTimeScreen>("ExtraTimeScreen.ExtraTimerRewardedAd",
                                           &ExtraTimeScreen::ExtraTimerRewardedAd) &&
    eng::ui::registerCall<ExtraTimeScreen>("ExtraTimeScreen.SkipReward",
                                           &ExtraTimeScreen::SkipReward) &&
    eng::ui::registerCall<ExtraTimeScreen>("ExtraTimeScreen.StopTimerCoroutine",
                                           &ExtraTimeScreen::StopTimerCoroutine);

const char* const kResultScreen = "GameOverScreen";

// Whole seconds as the player reads them ("30", not "30.000000").
std::string secondsText(float seconds) {
    // Rounds to the nearest second, halves away from zero: 29.6 gives "30" and 12.5 gives "13".
    return std::to_string(static_cast<long>(std::lround(seconds)));
}

}  // namespace

void ExtraTimeScreen::start() {
    MenuScreen::start();
    if (eng::Image* ring = timerImage.get())
        ring->fillAmount = 0.0f;
}

void ExtraTimeScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    PlayMenu::state = PlayMenu::MatchState::GameOn;
    // A timer left from an earlier opening has to go first, or two of them would drive the same
    // ring and each would refuse the offer at its end.
    StopTimerCoroutine();
    timer_ = startCoroutine(Timer());
    if (TesselLocalizedText* label = rewardTime.get())
        label->UpdateText(secondsText(Tessel::gameConfig().extra_time_rewarded_ad));
}

eng::Routine ExtraTimeScreen::Timer() {
    // Unscaled time keeps the countdown running at real speed even when game time is slowed or
    // paused.
    const double start = eng::Time::unscaledTime();
    const double length = Var::EXTRA_TIME_CLOSE_TIMER;
    for (double now = start; now - start < length; now = eng::Time::unscaledTime()) {
        // The share of time left: with a length of 10, the ring stands at 0.75 after 2.5 seconds.
        if (eng::Image* ring = timerImage.get())
            ring->fillAmount = static_cast<float>(1.0 - (now - start) / length);
        co_await eng::NextFrame{};
    }
    // The last frame of the loop still drew a small remainder, so the ring is emptied here.
    if (eng::Image* ring = timerImage.get())
        ring->fillAmount = 0.0f;
    // The handle is dropped before SkipReward, which stops whatever timer_ refers to; otherwise
    // the coroutine would stop itself while still running.
    timer_ = {};
    SkipReward();
}

void ExtraTimeScreen::StopTimerCoroutine() {
    stopCoroutine(timer_);
    timer_ = {};
}

void ExtraTimeScreen::SkipReward() {
    StopTimerCoroutine();
    ShowLostMatch();
}

void ExtraTimeScreen::ShowLostMatch() {
    Var::stage = 0;
    if (GameUI* ui = The::GameUI.get())
        ui->SwitchScreens(kResultScreen, false);
}

void ExtraTimeScreen::ExtraTimerRewardedAd() {
    // Stopped before the advertisement starts, so the countdown cannot book a loss while the
    // player is watching.
    StopTimerCoroutine();
    // Asked once per match, whatever the advertisement gives.
    GameLogic::extraTimeRewarded = true;
    // The answer arrives through a callback, so the screen is held by a Ref and looked up again,
    // and GameLogic is fetched anew; either may be gone by then.
    Tessel::showRewarded(TesselApp::AD_REWARDED_EXTRA_TIME,
                         [screen = eng::Ref<ExtraTimeScreen>(this)](bool rewarded) {
                             GameLogic* logic = The::GameLogic.get();
                             if (!logic)
                                 return;
                             if (!rewarded) {
                                 // Nothing was bought: the match is lost as if refused, so its
                                 // loss is booked and the stage index starts over.
                                 if (ExtraTimeScreen* s = screen.get())
                                     s->ShowLostMatch();
                                 return;
                             }
                             // The reward replaces the clock value rather than adding to it, and
                             // is in place before ResetGame runs.
                             GameLogic::GameTime = Tessel::gameConfig().extra_time_rewarded_ad;
                             GameLogic::showStadiumNeeded = true;
                             logic->ResetGame();
                         });
}

}  // namespace striker
