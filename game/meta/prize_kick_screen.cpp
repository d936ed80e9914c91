// The prize-kick screen: tries and key indicators, the large prize picture with its collect
// button, and the end buttons (more tries for an advertisement, no thanks, continue).
#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/meta/prize_kick.h"
#include "game/meta/skin_catalogue.h"
#include "game/services/tessel.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/game_ui.h"
#include "game/ui/widget_helpers.h"

namespace striker {
namespace {

using widgets::SetText;
using widgets::Show;

using P = PrizeKickScreen;
// Runs once during static initialisation. The && chain makes the four button calls register only
// if the field reflection before them returned true. The strings are lookup names, so renaming a
// member does not require changing its string.
[[maybe_unused]] const bool registered =
    eng::reflect<P, MenuScreen>("PrizeKickScreen")
        .field("tutorialTip", &P::tutorialTip)
        .field("prizeImageAnimator", &P::prizeImageAnimator)
        .field("prizeTitleAnimator", &P::prizeTitleAnimator)
        .field("titleBG", &P::titleBG)
        .field("prizeContainerButton", &P::prizeContainerButton)
        .field("prizeContainerButtonText", &P::prizeContainerButtonText)
        .field("collectButton", &P::collectButton)
        .field("collectButtonText", &P::collectButtonText)
        .field("watchAdButton", &P::watchAdButton)
        .field("watchAdButtonText", &P::watchAdButtonText)
        .field("noThanksButton", &P::noThanksButton)
        .field("buttonContainer", &P::buttonContainer)
        .field("triesLeft", &P::triesLeft)
        .field("prizeText", &P::prizeText)
        .field("newBall", &P::newBall)
        .field("triesBackground", &P::triesBackground)
        .field("prizeKickKey", &P::prizeKickKey)
        .field("prizeImage", &P::prizeImage)
        .field("prizeKickPool", &P::prizeKickPool)
        .field("prizeMeshFilter", &P::prizeMeshFilter)
        .field("prizeMeshRenderer", &P::prizeMeshRenderer)
        .field("coinRewardTextObject", &P::coinRewardTextObject)
        .field("coinText", &P::coinText) &&
    eng::ui::registerCall<P>("PrizeKickScreen.PrizeContainerButton", &P::PrizeContainerButton) &&
    eng::ui::registerCall<P>("PrizeKickScreen.WatchAdButton", &P::WatchAdButton) &&
    eng::ui::registerCall<P>("PrizeKickScreen.NoThanksButton", &P::NoThanksButton) &&
    eng::ui::registerCall<P>("PrizeKickScreen.CollectButton", &P::CollectButton);

// IsRewardedAdReady and WatchAdButton both choose between these two by firstAdWatched, and must
// keep choosing the same way, or the button would offer one placement and play the other.
constexpr const char* kFirstAd = "ad_rewarded_prize_kick";
constexpr const char* kSecondAd = "ad_rewarded_prize_kick_two";

// Changes only whether the button reacts, not whether it is visible, which is why callers pair it
// with Show. An empty reference is ignored.
void Enable(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* button = b.get())
        button->interactable = on;
}

void Reset() {
    if (GameLogic* logic = The::GameLogic.get())
        logic->ResetGame();
}

}  // namespace

// The base class opens first, then everything belonging to a prize or to the end of the round is
// hidden, leaving the pool and the title.
void PrizeKickScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    Show(triesBackground, false);
    Show(tutorialTip, false);
    Show(prizeImage, false);
    Show(newBall, false);
    HideButtons();
    Show(prizeKickPool, true);
    SetText(title, widgets::LocalizedUpper(PRIZE_KICK_TITLE_KEY));
}

void PrizeKickScreen::HideButtons() {
    Show(collectButton, false);
    Show(watchAdButton, false);
    Show(noThanksButton, false);
}

// With no tries left the old text stays as it is, and the whole background goes away after a short
// wait instead of showing a zero.
void PrizeKickScreen::SetTriesText(int tries) {
    if (tries > 0) {
        SetText(triesLeft,
                TesselLocalizedText::GetLocalizedValue(TRIES_LEFT, std::to_string(tries)));
        return;
    }
    startCoroutine(HideTriesLater());
}

eng::Routine PrizeKickScreen::HideTriesLater() {
    co_await eng::WaitForSeconds{0.583f};
    Show(triesBackground, false);
}

// The placements are offered strictly in order: the first until it has been watched, then the
// second if the configuration turns it on. Once both are used the answer is false, and ShowButtons
// falls through to the continue button.
bool PrizeKickScreen::IsRewardedAdReady() const {
    if (!firstAdWatched)
        return Tessel::isRewardedAvailable(kFirstAd);
    if (Tessel::gameConfig().prize_kick_second_ad_enabled == 1 && !secondAdWatched)
        return Tessel::isRewardedAvailable(kSecondAd);
    return false;
}

// The flag makes repeated calls harmless to the layout: without it a second call would hide the
// buttons again and could start another CollectLater. MoreTries clears it, so the buttons can
// return when the extra tries are used up.
void PrizeKickScreen::ShowButtons() {
    if (buttonsShown)
        return;
    buttonsShown = true;
    HideButtons();
    Show(tutorialTip, false);
    if (IsRewardedAdReady()) {
        SetText(watchAdButtonText, TesselLocalizedText::GetLocalizedValue(TRY_ANOTHER_AD_KEY));
        Show(watchAdButton, true);
        Show(noThanksButton, true);
        return;
    }
    startCoroutine(CollectLater());
}

// The button is enabled again here because CollectButton switches it off when pressed.
eng::Routine PrizeKickScreen::CollectLater() {
    co_await eng::WaitForSecondsRealtime{0.6f};
    Enable(collectButton, true);
    Show(collectButton, true);
    SetText(collectButtonText, widgets::LocalizedUpper(CONTINUE));
}

void PrizeKickScreen::AddCoins(int count, eng::Transform& from, bool hidePrize) {
    if (hidePrize)
        Show(prizeImage, false);
    // This check has to come before the subtraction below: without a GameUI no animation would
    // give the coins back, and the player would lose them.
    GameUI* ui = The::GameUI.get();
    if (!ui || count <= 0)
        return;
    // The coins were credited when the card was opened; the animation credits again, so the
    // record gives them back first (both in this frame, before anything is written).
    Var::saveData.coins -= count;
    ui->PlayCoinAnimation(count, from.position(), true);
}

// Prepares the picture while it is still hidden: the old controls go away, the mesh, material and
// text are filled in by kind of prize, and RevealDelay then shows the result. Without a controller
// there is no prize to read, so nothing changes.
void PrizeKickScreen::ShowPrizeImage() {
    PrizeBoxesController* set = prizeBoxesController.get();
    if (!set)
        return;
    Show(coinRewardTextObject, false);
    Show(buttonContainer, false);
    Show(tutorialTip, false);
    Enable(prizeContainerButton, false);
    Show(prizeContainerButton, false);
    SetText(prizeContainerButtonText, widgets::LocalizedUpper(COLLECT));
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->cardsGoAway);
    const PrizeKickPrize& prize = set->prizeWon;
    eng::MeshFilter* filter = prizeMeshFilter.get();
    eng::MeshRenderer* renderer = prizeMeshRenderer.get();
    // The mesh is assigned even when null, which clears the previous prize, while a null material
    // leaves the renderer alone. The material is copied so that setting the texture does not alter
    // the one the skin catalogue shares.
    auto dress = [&](const eng::Mesh* mesh, const eng::Material* material,
                     const eng::Texture* texture) {
        if (filter)
            filter->mesh = mesh;
        if (renderer && material) {
            auto m = std::make_shared<eng::Material>(*material);
            if (texture)
                m->mainTexture = texture;
            renderer->setMaterial(std::move(m));
        }
    };
    if (prize.kind == PrizeKickPrize::Kind::BigCoin) {
        Show(coinRewardTextObject, true);
        SetText(coinText, "+" + std::to_string(prize.amount));
        // A coin prize has no mesh of its own: the filter is emptied and the coin object is cloned
        // beneath it instead.
        dress(nullptr, nullptr, nullptr);
        ResourceManager* r = The::resourceManager.get();
        if (r && r->prizeKickCoin && filter) {
            if (eng::GameObject* c = eng::instantiate(r->prizeKickCoin, &filter->transform()))
                c->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        }
        SetText(prizeText, widgets::LocalizedUpper(COINS_WON));
    } else if (prize.kind == PrizeKickPrize::Kind::Ball) {
        if (const BallSkin* s = skins::FindBall(prize.key))
            dress(s->mesh, s->material, s->texture);
        SetText(prizeText, widgets::LocalizedUpper(NEW_BALL));
    } else if (prize.kind == PrizeKickPrize::Kind::Hat) {
        if (const HatSkin* s = skins::FindHat(prize.key))
            dress(s->mesh, s->material, s->texture);
        SetText(prizeText, widgets::LocalizedUpper(NEW_HAT));
        if (renderer)
            renderer->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    }
    // The handle lets only one reveal run at a time. RevealDelay clears it at its end, so the next
    // prize can start a new one.
    if (!showWithDelay)
        showWithDelay = startCoroutine(RevealDelay());
}

// The picture appears after 0.8 + 0.4 = 1.2 seconds and its button 0.2 seconds later, so the prize
// can't be dismissed before it has been shown.
eng::Routine PrizeKickScreen::RevealDelay() {
    co_await eng::WaitForSecondsRealtime{0.8f};
    co_await eng::WaitForSecondsRealtime{0.4f};
    Show(newBall, true);
    Show(prizeImage, true);
    if (eng::Animator* a = prizeImageAnimator.get())
        a->setTrigger("open");
    co_await eng::WaitForSecondsRealtime{0.2f};
    Enable(prizeContainerButton, true);
    Show(prizeContainerButton, true);
    showWithDelay = {};
}

// Switched off first, so that a second press during the closing wait can't pay the coins twice.
void PrizeKickScreen::PrizeContainerButton() {
    Enable(prizeContainerButton, false);
    PrizeBoxesController* set = prizeBoxesController.get();
    if (set && set->prizeWon.kind == PrizeKickPrize::Kind::BigCoin) {
        const int n = set->prizeWon.amount;
        if (eng::MeshFilter* f = prizeMeshFilter.get())
            AddCoins(n, f->transform(), true);
        // The wait grows with the number of coins and stops growing at 20: 10 coins give 0.02 * 10
        // + 1.25 = 1.45 seconds, 20 give 1.65, and larger prizes keep 1.65, so there is no jump at
        // the limit.
        startCoroutine(ClosePrizeImage(n <= 20 ? 0.02f * static_cast<float>(n) + 1.25f : 1.65f));
        return;
    }
    startCoroutine(ClosePrizeImage(0.0f));
}

// Plays the closing animations, waits for them, and then decides what follows: the end buttons
// when no tries are left, otherwise the tries display for another kick.
eng::Routine PrizeKickScreen::ClosePrizeImage(float delay) {
    if (delay > 0.0f)
        co_await eng::WaitForSecondsRealtime{delay};
    if (eng::Animator* a = titleBG.get())
        a->setTrigger("Intro");
    if (eng::Animator* a = prizeImageAnimator.get())
        a->setTrigger("close");
    if (eng::Animator* a = prizeTitleAnimator.get())
        a->setTrigger("close");
    co_await eng::WaitForSeconds{0.5f};
    Show(newBall, false);
    Show(prizeImage, false);
    PrizeBoxesController* set = prizeBoxesController.get();
    if (set)
        set->cardIsOpening = false;
    co_await eng::NextFrame{};
    // The controller is fetched again because it may have gone during the frame's wait. If it has,
    // the else branch runs as though tries remained.
    if ((set = prizeBoxesController.get()) && set->triesLeft <= 0) {
        ShowButtons();
    } else {
        HideButtons();
        Show(triesBackground, true);
    }
    // Undoes the hiding done by ShowPrizeImage, after the branch above has settled which buttons
    // are visible.
    Show(buttonContainer, true);
}

// The result arrives later, when the screen may no longer exist, so the callback holds a reference
// and looks the screen up again. Without a reward nothing changes and the buttons stay available.
void PrizeKickScreen::WatchAdButton() {
    eng::Ref<PrizeKickScreen> self(this);
    Tessel::showRewarded(firstAdWatched ? kSecondAd : kFirstAd, [self](bool rewarded) {
        if (PrizeKickScreen* screen = self.get(); screen && rewarded)
            screen->startCoroutine(screen->MoreTries());
    });
}

// Marks the placement just watched. The first call sets the first flag and the next one the
// second, which is what moves IsRewardedAdReady and WatchAdButton on.
eng::Routine PrizeKickScreen::MoreTries() {
    if (!firstAdWatched)
        firstAdWatched = true;
    else
        secondAdWatched = true;
    HideButtons();
    buttonsShown = false;
    if (PrizeBoxesController* set = prizeBoxesController.get())
        set->GiveTries(2);
    // Two keys stand for the two tries granted, so the others are switched off.
    for (std::size_t i = 0; i < prizeKickKey.size(); ++i) {
        if (PrizeKickKeyController* key = prizeKickKey[i].get())
            key->gameObject().setActive(i < 2);
    }
    Show(triesBackground, true);
    SetTriesText(2);
    // The first key appears at once and the second a quarter of a second later. Its pointer is
    // read after the wait, not before.
    for (std::size_t i = 0; i < 2 && i < prizeKickKey.size(); ++i) {
        if (i > 0)
            co_await eng::WaitForSeconds{0.25f};
        if (PrizeKickKeyController* key = prizeKickKey[i].get())
            key->Show();
    }
}

void PrizeKickScreen::NoThanksButton() {
    Close(true);
    Reset();
}

// Disabled before closing, so a second press can't reset the game again while the screen goes
// away.
void PrizeKickScreen::CollectButton() {
    Enable(collectButton, false);
    Close(true);
    Reset();
}

}  // namespace striker
