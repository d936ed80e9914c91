// The lucky ladder's screen: the titles over the board and the end buttons (open the row again
// for an advertisement, no thanks, collect).
#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/meta/lucky_ladder.h"
#include "game/services/tessel.h"
#include "game/ui/game_ui.h"
#include "game/ui/widget_helpers.h"
#include "game/util/ui_util.h"

namespace striker {
namespace {

using widgets::Show;

using T = LuckyTowerScreen;
// Switches the end-of-round titles and buttons and routes each tap. Opening shows the mini-game
// title alone; the buttons stay hidden until ShowAdButtons or ShowCollectButton is called. A
// rewarded advertisement hands control back to the ladder, while the other outcomes close the
// screen and reset the game. IsAdReady must run before WatchAdButton, because it stores the unit
// which that button then shows.
[[maybe_unused]] const bool registered =
    eng::reflect<T, MenuScreen>("LuckyTowerScreen")
        .field("watchAdButton", &T::watchAdButton)
        .field("noThanksButton", &T::noThanksButton)
        .field("collectButton", &T::collectButton)
        .field("winOutfit", &T::winOutfit)
        .field("miniGameTitle", &T::miniGameTitle)
        .field("rewardText", &T::rewardText) &&
    eng::ui::registerCall<T>("LuckyTowerScreen.WatchAdButton", &T::WatchAdButton) &&
    eng::ui::registerCall<T>("LuckyTowerScreen.NoThanksButton", &T::NoThanksButton) &&
    eng::ui::registerCall<T>("LuckyTowerScreen.CollectButton", &T::CollectButton);

constexpr const char* kFirstAd = "ad_rewarded_lucky_ladder";
constexpr const char* kSecondAd = "ad_rewarded_lucky_ladder_two";

void Reset() {
    if (GameLogic* logic = The::GameLogic.get())
        logic->ResetGame();
}

}  // namespace

void LuckyTowerScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    Show(winOutfit, false);
    Show(miniGameTitle, true);
    Show(rewardText, false);
    HideButtons();
}

void LuckyTowerScreen::Close(bool useAnimation) {
    // The first close, by whichever route, marks the ladder as played; testing the flag first
    // spares later closes a save.
    if (!Var::saveData.firstLuckyLadderPlayerd) {
        Var::saveData.firstLuckyLadderPlayerd = true;
        SaveData::Save();
    }
    MenuScreen::Close(useAnimation);
}

// Prefers the first unit and leaves the choice in REWARDED_AD_UNIT. When neither is available the
// previous choice stays there, so the result has to be checked before the button is offered.
bool LuckyTowerScreen::IsAdReady() {
    if (Tessel::isRewardedAvailable(kFirstAd)) {
        REWARDED_AD_UNIT = kFirstAd;
        return true;
    }
    if (Tessel::isRewardedAvailable(kSecondAd)) {
        REWARDED_AD_UNIT = kSecondAd;
        return true;
    }
    return false;
}

void LuckyTowerScreen::HideButtons() {
    Show(watchAdButton, false);
    Show(noThanksButton, false);
    Show(collectButton, false);
}

void LuckyTowerScreen::HideTitles() {
    Show(winOutfit, false);
    Show(miniGameTitle, false);
}

void LuckyTowerScreen::ShowAdButtons() {
    Show(watchAdButton, true);
    Show(noThanksButton, true);
    Show(collectButton, false);
}

void LuckyTowerScreen::ShowCollectButton() {
    Show(watchAdButton, false);
    Show(noThanksButton, false);
    Show(collectButton, true);
    // CollectButton leaves the button disabled and Open only hides it, so it must be enabled again
    // here.
    if (eng::Button* b = collectButton.get())
        b->interactable = true;
}

// An amount of 50 reads "+50" and is placed over the slot. Without a label, GameUI or canvas
// nothing changes.
void LuckyTowerScreen::ShowSlotReward(eng::GameObject& slot, int coins) {
    eng::Text* label = rewardText.get();
    GameUI* ui = The::GameUI.get();
    if (!label || !ui || !ui->canvasRectTransform)
        return;
    label->text = "+" + std::to_string(coins);
    label->gameObject().setActive(true);
    if (auto* rt = label->gameObject().getComponent<eng::RectTransform>())
        rt->setAnchoredPosition(
            UI::WorldToCanvas(rt, slot.transform().position(), *ui->canvasRectTransform, true));
}

void LuckyTowerScreen::WatchAdButton() {
    // The screen may be gone when the advertisement ends, so the callback holds a Ref and asks it
    // again instead of capturing this.
    eng::Ref<LuckyTowerScreen> self(this);
    Tessel::showRewarded(REWARDED_AD_UNIT, [self](bool rewarded) {
        LuckyTowerScreen* screen = self.get();
        if (!screen)
            return;
        // No reward ends the round just as NoThanksButton does.
        if (!rewarded) {
            screen->Close(true);
            Reset();
            return;
        }
        Show(screen->rewardText, false);
        if (LuckyLadderController* ladder = screen->ladderController.get())
            ladder->GiveReward();
    });
}

void LuckyTowerScreen::NoThanksButton() {
    Close(true);
    Reset();
}

void LuckyTowerScreen::CollectButton() {
    // Disabled before closing, so a second tap during the closing animation cannot reset the game
    // twice.
    if (eng::Button* b = collectButton.get())
        b->interactable = false;
    Close(true);
    Reset();
}

}  // namespace striker
