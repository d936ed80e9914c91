/*
 * Runs the skin shop: it lays out the skins of the open tab as pages of buttons, sells a random
 * skin or a lucky ladder, equips owned skins and shows them on a preview figure. The open tab,
 * page and selected skin are shared state, and most actions change them and then refresh buttons,
 * previews and buy area from them. Changing tab sets the page count first, then rebuilds the
 * buttons, then picks a page. While a purchase is running, the input handlers that could disturb
 * it return early. Scrolling only sets a target, which the frame update approaches.
 */
#include "game/meta/shop_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "game/actors/ball_controller.h"
#include "game/audio_fx/particle_controler.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"
#include "game/meta/shop_skin_button.h"
#include "game/meta/skin_catalogue.h"
#include "game/services/tessel.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/main_menu.h"
#include "game/ui/widget_helpers.h"

namespace striker {
namespace {

using widgets::Show;

using S = ShopController;
[[maybe_unused]] const bool registered =
    eng::reflect<S, MenuScreen>("ShopController")
        .field("shopSkinButton", &S::shopSkinButton)
        .field("pages", &S::pages)
        .field("pageOff", &S::pageOff)
        .field("pageOn", &S::pageOn)
        .field("activeTabs", &S::activeTabs)
        .field("selectedTabs", &S::selectedTabs)
        .field("scrollRect", &S::scrollRect)
        .field("buyLayout", &S::buyLayout)
        .field("buyButton", &S::buyButton)
        .field("buyType", &S::buyType)
        .field("cost", &S::cost)
        .field("coinInBuy", &S::coinInBuy)
        .field("availableIndicator", &S::availableIndicator)
        .field("noCoins", &S::noCoins)
        .field("noCoinsText", &S::noCoinsText)
        .field("watchAdButton", &S::watchAdButton)
        .field("watchAdImage", &S::watchAdImage)
        .field("greyButton", &S::greyButton)
        .field("adReward", &S::adReward)
        .field("playerObject", &S::playerObject)
        .field("uiPlayerMeshRenderer", &S::uiPlayerMeshRenderer)
        .field("uiBallMeshFilter", &S::uiBallMeshFilter)
        .field("uiBallMeshRenderer", &S::uiBallMeshRenderer)
        .field("uiHatMeshFilter", &S::uiHatMeshFilter)
        .field("uiHatMeshRenderer", &S::uiHatMeshRenderer)
        .field("shopArrow", &S::shopArrow)
        .field("iosButton", &S::iosButton)
        .field("androidButton", &S::androidButton)
        .field("disabledColor", &S::disabledColor)
        .field("availableSprite", &S::availableSprite)
        .field("blockedSprite", &S::blockedSprite)
        .field("selectedSprite", &S::selectedSprite)
        .field("rotateSensitivity", &S::rotateSensitivity) &&
    eng::ui::registerCall<S>("ShopController.ChangeShopType", &S::ChangeShopType) &&
    eng::ui::registerCall<S>("ShopController.ChangePage", &S::ChangePage) &&
    eng::ui::registerCall<S>("ShopController.UnlockSkin", &S::UnlockSkin) &&
    eng::ui::registerCall<S>("ShopController.WatchAdForGold", &S::WatchAdForGold) &&
    eng::ui::registerCall<S>("ShopController.CloseShop", &S::CloseShop) &&
    eng::ui::registerCall<S>("ShopController.OnDrag", &S::OnDrag) &&
    eng::ui::registerCall<S>("ShopController.DragEnd", &S::DragEnd) &&
    eng::ui::registerCall<S>("ShopController.StartInput", &S::StartInput) &&
    eng::ui::registerCall<S>("ShopController.RotateCharacter", &S::RotateCharacter);

constexpr const char* kCashAd = "ad_rewarded_cash";
// Has two uses: how long each skin is lit during a purchase, and how long the shop waits per coin
// after an advertisement.
constexpr float kHighlightSeconds = 0.1f;
constexpr float kAllBoughtDelay = 0.7f;
constexpr float kBounceStep = 0.22f;
constexpr float kLadderStartDelay = 0.5f;
constexpr float kPrizeEffectDelay = 0.1f;
constexpr float kEffectSeconds = 2.0f;
// Measured in the strip's normalised position, where 0 is the first page and 1 the last.
constexpr float kSnapDone = 0.001f;
constexpr float kDoubleTapSeconds = 1.0f;
// Skin buttons stand in rows of three, this far apart, on pages as wide as the strip's view.
constexpr float kCell = 300.0f;
// Used when the strip or its viewport is missing.
constexpr float kDefaultPageWidth = 1080.0f;

// Takes a pointer to member, so the clip is read only after the sound controller is known to
// exist.
void PlaySound(SoundController::Clip SoundController::*clip) {
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->*clip);
}

ParticleControler* Particles() {
    return The::particleControler.get();
}

// A throwaway copy of an effect under `parent`, removed after it has played.
void BurstUnder(eng::GameObject* effect, eng::Transform& parent) {
    ParticleControler* p = Particles();
    // The particle controller also removes the copy, so without it none is made, as it would stay
    // for good.
    if (!p || !effect)
        return;
    if (eng::GameObject* copy = eng::instantiate(effect, &parent)) {
        copy->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        copy->setActive(true);
        p->DestroyParticleAfterTime(copy, kEffectSeconds);
    }
}

// Moves a pooled effect under `parent` at its origin and shows it.
void ShowUnder(eng::GameObject* effect, eng::Transform& parent) {
    if (!effect)
        return;
    // There is one object for each such effect, so showing it here takes it away from wherever it
    // was before. The scale is reset as well, because the new parent may differ in size from the
    // old one.
    effect->transform().setParent(&parent, false);
    effect->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    effect->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    effect->setActive(true);
}

// The base must not be null; callers test it. They get a copy, so a texture or tint set for the
// preview leaves the catalogue's material unchanged.
std::shared_ptr<eng::Material> Dressed(const eng::Material* base, const eng::Texture* texture) {
    auto m = std::make_shared<eng::Material>(*base);
    if (texture)
        m->mainTexture = texture;
    return m;
}

}  // namespace

// ---- lists and rules ----

void ShopController::BuildLists() {
    // One filled list is enough to show that the work is done, so both awake and Open can call
    // this in either order.
    if (!ballSkins.empty() || !shirtSkins.empty() || !hatSkins.empty())
        return;
    ballSkins = shop::BuildList(ShopType::Ball);
    shirtSkins = shop::BuildList(ShopType::Shirt);
    hatSkins = shop::BuildList(ShopType::Hats);
}

// Ball shares the final return with unexpected values, so the result always refers to one of the
// three member lists.
const shop::List& ShopController::List(ShopType type) const {
    switch (type) {
        case ShopType::Shirt:
            return shirtSkins;
        case ShopType::Hats:
            return hatSkins;
        case ShopType::Ball:
            break;
    }
    return ballSkins;
}

// A purchase is in progress either while the highlight animation has a handle or while a ladder
// has been paid for but has not started. Handlers that change the tab, page, selection or coins
// ask this first.
bool ShopController::UnlockRunning() const {
    return static_cast<bool>(buyAnimation) || ladderPayment_ > 0;
}

// Besides returning the price, this switches the indicator that shows whether the player can
// afford it. A caller that wants the indicator hidden must therefore hide it after this call, as
// SetupBuyArea does.
int ShopController::GetSkinCost() {
    const int owned = shop::OwnedOnPage(shopType, OpenList(), pageIndex);
    const int price = shop::PagePrice(shopType, pageIndex, owned, Tessel::gameConfig());
    Show(availableIndicator, Var::saveData.coins >= price);
    return price;
}

// Sets the same indicator as GetSkinCost, but the ladder's price depends on the number owned and
// the configuration, not on the page or type directly.
int ShopController::GetLuckyLadderCost() {
    const int owned = shop::OwnedOnPage(shopType, OpenList(), pageIndex);
    const int price = shop::LadderCost(owned, Tessel::gameConfig());
    Show(availableIndicator, Var::saveData.coins >= price);
    return price;
}

bool ShopController::notBonusSkinTab() const {
    return shop::KindOf(shopType, OpenList(), pageIndex) == shop::PageKind::Purchasable;
}

bool ShopController::CheckPossibleBuyItem() {
    return shop::CheckPossibleBuyItem(Tessel::gameConfig());
}

// Can change the open tab as well as return a page, so callers must recount the pages afterwards.
// Without the cost search it looks for the selected skin, with it for a page the player can
// afford. If neither is found, the tab stays and page 0 is returned.
int ShopController::FindPage(bool costSearch) {
    shop::Found found;
    if (!costSearch) {
        if (shop::FindPageOf(selectedSkin, found)) {
            shopType = found.type;
            return found.page;
        }
        return 0;
    }
    if (shop::FindAffordablePage(Tessel::gameConfig(), found)) {
        shopType = found.type;
        SetPageCount(shop::PageCount(shopType, OpenList().size()));
        return found.page;
    }
    if (shopType == ShopType::Ball)
        SetPageCount(shop::PageCount(shopType, OpenList().size()));
    return 0;
}

// Buttons are stored in list order, so page 2 begins at index 2 * kPageSize. The last page may be
// shorter, and empty references are left out, so the result can have fewer entries than a full
// page.
std::vector<ShopSkinButton*> ShopController::PageButtons() {
    std::vector<ShopSkinButton*> out;
    const auto first = static_cast<std::size_t>(pageIndex) * shop::kPageSize;
    for (std::size_t i = first; i < shopSkinButtons.size() && i < first + shop::kPageSize; ++i) {
        if (ShopSkinButton* b = shopSkinButtons[i].get())
            out.push_back(b);
    }
    return out;
}

// Coroutines use this after a wait instead of keeping a pointer, since rebuilding the tab destroys
// its buttons. The result is null for a key that the open tab does not contain.
ShopSkinButton* ShopController::ButtonOf(const std::string& key) {
    for (auto& ref : shopSkinButtons) {
        if (ShopSkinButton* b = ref.get(); b && b->key == key)
            return b;
    }
    return nullptr;
}

void ShopController::ApplyInScene(ShopType type) {
    // Shirts and hats both belong to the player figure, so they share the generator's refresh,
    // while the ball updates itself.
    if (type == ShopType::Ball) {
        if (BallController* ball = The::BallController.get())
            ball->SetSkin();
    } else if (LevelGenerator* generator = The::LevelGenerator.get()) {
        generator->ChangePlayerColor();
    }
}

// ---- purchase ----

void ShopController::UnlockSkin() {
    // Decides between two purchases by the kind of page. A ladder page takes the coins and starts
    // a ladder after a delay, while a purchasable page grants a random locked skin at once. Both
    // leave UnlockRunning true until they finish, which keeps a second press from paying again.
    if (UnlockRunning())
        return;
    StopNewEffect();
    SaveData& save = Var::saveData;
    const shop::PageKind kind = shop::KindOf(shopType, OpenList(), pageIndex);
    std::vector<ShopSkinButton*> locked;
    for (ShopSkinButton* b : PageButtons()) {
        if (b->state == ShopSkinButton::ButtonState::Locked)
            locked.push_back(b);
    }
    if (kind == shop::PageKind::PrizePage || locked.empty())
        return;  // nothing to buy here: the button is off, and a page fully owned charges nothing
    // Locked buttons are known to exist at this point, so the price is for something the player
    // can still receive.
    const int price = kind == shop::PageKind::Purchasable ? GetSkinCost() : GetLuckyLadderCost();
    if (save.coins < price) {
        if (eng::Text* t = noCoinsText.get())
            t->text = widgets::LocalizedUpper(NOT_ENOUGH_COINS);
        if (eng::Animator* a = noCoins.get())
            a->setTrigger("Fade");
        return;
    }
    if (kind == shop::PageKind::LadderPage) {
        // Paid at once, saved when the ladder starts (PlayLuckyLadderForCoins).
        save.coins -= price;
        // From here on UnlockRunning is true, and RefundLadder knows how much to return if the
        // start fails or is cut short.
        ladderPayment_ = price;
        if (InGameUI* display = The::GameUI ? The::GameUI->screens.inGameUI.get() : nullptr)
            display->SetCurrency();
        const int index = shop::LadderShirtIndex(static_cast<int>(locked.size()));
        ladderStart_ =
            startCoroutine(PlayLuckyLadderForCoins(locked[static_cast<std::size_t>(index)]->key));
        return;
    }
    // The skin is drawn, granted, paid for and saved before the highlights play, so leaving the
    // game during them loses neither the coins nor the skin.
    const std::vector<int> steps = shop::DrawHighlights(static_cast<int>(locked.size()));
    // The steps are indices into the locked buttons, and the last one is the skin won. With A, B
    // and C locked, steps 2, 0, 1 light C, A, B and unlock B. At least one step is needed, because
    // the last entry is read below.
    std::vector<std::string> walk;
    for (int i : steps)
        walk.push_back(locked[static_cast<std::size_t>(i)]->key);
    save.coins -= price;
    skins::Unlock(shopType, walk.back());
    SaveData::Save();
    if (InGameUI* display = The::GameUI ? The::GameUI->screens.inGameUI.get() : nullptr)
        display->SetCurrency();
    eng::trace::write("shopUnlock", {{"key", walk.back()}, {"price", price}});
    // The flag is true when the skin was the last locked one on its page: there is nothing to
    // choose between, and the page is now complete.
    buyAnimation = startCoroutine(BuyAnimation(std::move(walk), locked.size() == 1));
}

// Only presents a purchase that has already been granted. The strip can't be scrolled meanwhile,
// so the highlighted page stays in view.
eng::Routine ShopController::BuyAnimation(std::vector<std::string> walk, bool single) {
    eng::ScrollRect* strip = scrollRect.get();
    if (strip)
        strip->horizontal = false;
    for (ShopSkinButton* b : PageButtons()) {
        if (eng::GameObject* o = b->outline.get())
            o->setActive(false);
    }
    const std::string last = walk.back();
    if (!single) {
        // At 0.1 seconds a step, a walk of five skins takes half a second. The button is looked up
        // again after each wait before its outline is switched off.
        for (const std::string& key : walk) {
            ShopSkinButton* b = ButtonOf(key);
            // The skin already counts as owned: show it as locked while it is walked over.
            if (b)
                b->Disable();
            if (b && b->outline)
                b->outline->setActive(true);
            co_await eng::WaitForSeconds{kHighlightSeconds};
            if ((b = ButtonOf(key)) && b->outline)
                b->outline->setActive(false);
        }
    }
    // The selection moves to the new skin before the refresh below, so UpdateButtons marks the
    // right button and gives those changed by Disable() their proper state again.
    selectedSkin = last;
    if (ShopSkinButton* b = ButtonOf(last)) {
        if (ParticleControler* p = Particles())
            BurstUnder(p->shopBuyParticle.get(), b->transform());
    }
    ApplyInScene(shopType);
    PlaySound(&SoundController::shopBuy);
    UpdatePreviews();
    UpdateButtons();
    // Celebrates a completed page button by button: nine buttons would take 0.7 + 9 * 0.22 = 2.68
    // seconds. ChangeShopType returns early during this time, so it can't rebuild the buttons
    // being walked through.
    if (single) {
        co_await eng::WaitForSeconds{kAllBoughtDelay};
        for (ShopSkinButton* b : PageButtons()) {
            if (ParticleControler* p = Particles())
                BurstUnder(p->shopAllBoughtParticle.get(), b->transform());
            b->PlayBounce();
            co_await eng::WaitForSeconds{kBounceStep};
        }
    }
    SaveData::Save();
    // Ends the state that UnlockRunning reports, so selecting, dragging, changing tab and closing
    // work again from here.
    buyAnimation = {};
    if ((strip = scrollRect.get()))
        strip->horizontal = true;
    RefreshWatchAdButton();
    SetupBuyArea();
}

eng::Routine ShopController::PlayLuckyLadderForCoins(std::string prize) {
    // Runs between paying for a ladder and starting it. The delay leaves the effect on the buy
    // button visible for half a second, and the payment can still be returned during that time.
    SetBuyButtonEnabled(false);
    if (ParticleControler* p = Particles(); p && buyButton)
        ShowUnder(p->playLuckyLadder.get(), buyButton->transform());
    co_await eng::WaitForSeconds{kLadderStartDelay};
    GameUI* ui = The::GameUI.get();
    if (MainMenu* menu = ui ? ui->screens.mainMenu.get() : nullptr)
        Show(menu->tutorialObject, false);
    GameLogic* logic = The::GameLogic.get();
    const ShirtSkin* shirt = skins::FindShirt(prize, false);
    // Cleared before the ladder starts: if that closes the shop, onDisable must not find a handle
    // to this coroutine, which is still running.
    ladderStart_ = {};
    if (!logic || !shirt) {
        // Without game logic or the shirt no ladder can start, so the coins go back.
        RefundLadder();
        co_return;
    }
    // The payment is kept from here on (also when starting the ladder closes the shop): the
    // ladder it bought starts, and both are saved.
    ladderPayment_ = 0;
    logic->LuckyLadder(*shirt);
    SaveData::Save();
}

void ShopController::RefundLadder() {
    // Setting the payment to zero makes a second call do nothing. A player with 800 coins who paid
    // 500 has 300 in between and 800 again afterwards.
    if (ladderPayment_ <= 0)
        return;
    Var::saveData.coins += ladderPayment_;
    ladderPayment_ = 0;
    if (InGameUI* display = The::GameUI ? The::GameUI->screens.inGameUI.get() : nullptr)
        display->SetCurrency();
}

void ShopController::onDisable() {
    MenuScreen::onDisable();
    // The start stops with the shop (a scene reload): the ladder never came, so neither did the
    // payment.
    stopCoroutine(ladderStart_);
    // Once the ladder has started the payment is zero, so an ordinary close refunds nothing.
    RefundLadder();
}

// ---- equip ----

void ShopController::SelectSkin(ShopSkinButton& skinbutton) {
    // Handles a tap on a skin button, and is also called by Open for the initial choice. Locked
    // and disabled skins are ignored, so they can't become the selection this way.
    if (UnlockRunning())
        return;
    if (skinbutton.state == ShopSkinButton::ButtonState::Locked ||
        skinbutton.state == ShopSkinButton::ButtonState::Disabled)
        return;
    RefreshWatchAdButton();
    // Repeated taps count only on the same skin; moving to another starts again at one.
    if (skinbutton.key == selectedSkin) {
        ++tapCount;
    } else {
        tapCount = 1;
        StopNewEffect();
    }
    // The old timer is stopped so that the latest tap gets a full interval of its own and two
    // timers never reset the count against each other.
    stopCoroutine(waitForTap);
    waitForTap = startCoroutine(WaitForTap());
    selectedSkin = skinbutton.key;
    // Being selected and being worn are separate: the skin is written to the save data only if the
    // player owns it.
    if (skins::Owns(shopType, selectedSkin)) {
        PlaySound(&SoundController::shopEquip);
        skins::Selected(shopType) = selectedSkin;
        SaveData::Save();
        ApplyInScene(shopType);
    }
    Show(buyLayout, true);
    UpdatePreviews();
    UpdateButtons();
}

eng::Routine ShopController::WaitForTap() {
    // Waits until a second tap arrives or the interval ends. Two taps 0.4 seconds apart close the
    // shop; with 1.5 seconds between them the count has returned to zero and the second is a first
    // tap again.
    float t = 0.0f;
    while (t <= kDoubleTapSeconds && tapCount < 2) {
        co_await eng::EndOfFrame{};
        t += eng::Time::deltaTime();
    }
    // The tapped skin must also be the one worn, so a double tap means "use this and leave".
    if (tapCount > 1 && selectedSkin == skins::Selected(shopType)) {
        tapCount = 0;
        waitForTap = {};
        CloseShop();
        co_return;
    }
    tapCount = 0;
    waitForTap = {};
}

// ---- screen ----

void ShopController::awake() {
    MenuScreen::awake();
    BuildLists();
    // The buttons' own colours, to come back to after being tinted as disabled.
    if (eng::Button* b = buyButton.get())
        if (auto* g = b->gameObject().getComponent<eng::Image>())
            buyButtonColor_ = g->color;
    if (eng::Button* b = watchAdButton.get())
        if (auto* g = b->gameObject().getComponent<eng::Image>())
            watchAdColor_ = g->color;
}

void ShopController::start() {
    MenuScreen::start();
    if (eng::ScrollRect* strip = scrollRect.get())
        strip->inertia = false;
    // This button is the pattern that RebuildButtons clones. It stays hidden, and the clones are
    // activated one by one.
    Show(shopSkinButton, false);
    RefreshWatchAdButton();
    Show(iosButton, false);
    Show(androidButton, true);
}

void ShopController::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    // Awake normally has built the lists already, in which case this returns at once.
    BuildLists();
    if (eng::Text* t = adReward.get())
        t->text = "+" + std::to_string(Tessel::gameConfig().coins_for_ad);
    if (eng::Image* i = watchAdImage.get())
        i->sprite = greyButton;
    if (eng::GameObject* player = playerObject.get())
        player->transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
    RefreshWatchAdButton();
    const bool prize = GameLogic::prizeGot;
    if (prize && !GameLogic::prizeKey.empty())
        selectedSkin = GameLogic::prizeKey;
    // After a prize the shop opens on the page of the skin won, otherwise on a page the player can
    // afford. The search may switch the tab, so counting pages, showing tabs and building buttons
    // have to follow it.
    const int page = FindPage(!prize);
    SetPageCount(shop::PageCount(shopType, OpenList().size()));
    ShowTabs();
    RebuildButtons();
    // RebuildButtons has just set the selection back to the worn skin, so the prize must be chosen
    // again.
    if (prize && !GameLogic::prizeKey.empty())
        selectedSkin = GameLogic::prizeKey;
    // The page is limited to the last one and applied after SetPageCount, which resets the page to
    // 0.
    ChangePage(std::min(page, screenCount - 1));
    if (prize)
        startCoroutine(ShowPrizeEffect());
    ShopSkinButton* chosen = ButtonOf(selectedSkin);
    // If the selection has no button on this tab the first button is used; SelectSkin still
    // refuses it if it is locked.
    if (!chosen && !shopSkinButtons.empty())
        chosen = shopSkinButtons.front().get();
    if (chosen)
        SelectSkin(*chosen);
    // The selection made by opening must not count as a tap, or the player's first tap on that
    // skin would be taken as a double tap and close the shop.
    tapCount = 0;
    UpdatePreviews();
}

bool ShopController::OnBackKey() {
    CloseShop();
    return true;
}

void ShopController::ShowTabs() {
    // Runs to the longer of the two lists, checking each separately, so they may differ in length.
    // A tab's position must equal the numeric value of its ShopType.
    for (std::size_t i = 0; i < activeTabs.size() || i < selectedTabs.size(); ++i) {
        const bool on = static_cast<int>(i) == static_cast<int>(shopType);
        if (i < selectedTabs.size())
            Show(selectedTabs[i], on);
        if (i < activeTabs.size())
            Show(activeTabs[i], !on);
    }
}

void ShopController::ChangeShopType(int type) {
    // The number comes from a UI event, so it is checked before the cast; values from 0 up to Hats
    // are accepted.
    if (UnlockRunning() || type < 0 || type > static_cast<int>(ShopType::Hats))
        return;
    StopNewEffect();
    RefreshWatchAdButton();
    shopType = static_cast<ShopType>(type);
    ShowTabs();
    tapCount = 0;
    SetPageCount(shop::PageCount(shopType, OpenList().size()));
    // Needs the new tab and page count in place. It also resets the selection to the skin worn of
    // that type.
    RebuildButtons();
    UpdatePreviews();
    ChangePage(0);
}

float ShopController::PageWidth() const {
    const eng::ScrollRect* strip = scrollRect.get();
    const eng::RectTransform* view = strip ? strip->viewport.get() : nullptr;
    return view ? view->sizeDelta.x : kDefaultPageWidth;
}

void ShopController::SetPageCount(int count) {
    // Recalculates everything that depends on the number of pages: the width of the strip, the
    // visible dots and the snap points. An empty list still counts as one page, so the index
    // always has a place to point to. The page returns to 0, which means a caller must choose its
    // page afterwards.
    screenCount = std::max(count, 1);
    if (eng::ScrollRect* strip = scrollRect.get()) {
        if (eng::RectTransform* content = strip->content.get())
            content->setSize({PageWidth() * static_cast<float>(screenCount), content->sizeDelta.y});
    }
    for (std::size_t i = 0; i < pages.size(); ++i)
        Show(pages[i], static_cast<int>(i) < screenCount);
    pageIndex = 0;
    points.assign(static_cast<std::size_t>(screenCount), 0.0f);
    // Spreads the pages evenly from 0 to 1: three pages get 0, 0.5 and 1. A single page keeps its
    // 0, and the loop is skipped to avoid dividing by zero.
    for (int i = 0; i < screenCount && screenCount > 1; ++i)
        points[static_cast<std::size_t>(i)] =
            static_cast<float>(i) / static_cast<float>(screenCount - 1);
    SetupBuyArea();
}

void ShopController::RebuildButtons() {
    // Replaces the buttons of the previous tab with clones for the open one. The old ones are
    // destroyed immediately, so they do not remain beside the new ones. Without a pattern button
    // the list stays empty.
    selectedSkin = skins::Selected(shopType);
    for (auto& ref : shopSkinButtons) {
        if (ShopSkinButton* b = ref.get())
            eng::World::instance().destroyImmediate(&b->gameObject());
    }
    shopSkinButtons.clear();
    ShopSkinButton* proto = shopSkinButton.get();
    if (!proto)
        return;
    eng::Transform* parent = proto->transform().parent();
    const shop::List& list = OpenList();
    const auto* protoRect = proto->gameObject().getComponent<eng::RectTransform>();
    const glm::vec2 first = protoRect ? protoRect->anchoredPosition : glm::vec2(0.0f);
    const float pageWidth = PageWidth();
    for (std::size_t i = 0; i < list.size(); ++i) {
        eng::GameObject* go = eng::instantiate(&proto->gameObject(), parent);
        if (!go)
            continue;
        go->name = list[i].key;
        go->setActive(true);
        const int page = static_cast<int>(i) / shop::kPageSize;
        const int slot = static_cast<int>(i) % shop::kPageSize;
        if (auto* rt = go->getComponent<eng::RectTransform>()) {
            // Columns come from slot % 3 and rows from slot / 3. Slot 4 on page 1, with pages 1080
            // wide, lies 1080 + 300 = 1380 to the right of the first button and 300 below it.
            rt->setAnchoredPosition({first.x + pageWidth * static_cast<float>(page) +
                                         kCell * static_cast<float>(slot % 3),
                                     first.y - kCell * static_cast<float>(slot / 3)});
        }
        auto* button = go->getComponent<ShopSkinButton>();
        // A clone without the component still takes its place, so the buttons after it keep the
        // index that PageButtons calculates with.
        shopSkinButtons.emplace_back(button);
        if (button)
            button->SetState(list[i].key, list[i].key == selectedSkin);
    }
    UpdatePreviews();
    SetupBuyArea();
}

void ShopController::UpdateButtons() {
    const shop::List& list = OpenList();
    for (std::size_t i = 0; i < shopSkinButtons.size() && i < list.size(); ++i) {
        // The button's own key takes priority, and the list's key serves only a button that has
        // none yet.
        if (ShopSkinButton* b = shopSkinButtons[i].get())
            b->SetState(b->key.empty() ? list[i].key : b->key, b->key == selectedSkin);
    }
    SetupBuyArea();
}

void ShopController::ChangePage(int page) {
    if (UnlockRunning())
        return;
    // Applies the page to the dots and the buy area at once, but only sets a target for the strip,
    // which update then moves there over several frames.
    pageIndex = std::clamp(page, 0, screenCount - 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (eng::Image* dot = pages[i].get())
            dot->sprite = static_cast<int>(i) == pageIndex ? pageOn : pageOff;
    }
    SetupBuyArea();
    LerpH = true;
    targetH = points.empty() ? 0.0f : points[static_cast<std::size_t>(pageIndex)];
}

void ShopController::SetBuyButtonEnabled(bool enabled) {
    eng::Button* b = buyButton.get();
    if (!b)
        return;
    // Sets the tint together with the state. The enabled colour is the one saved in awake, because
    // the image itself may be tinted already.
    b->interactable = enabled;
    if (auto* g = b->gameObject().getComponent<eng::Image>())
        g->color = enabled ? buyButtonColor_ : disabledColor;
}

void ShopController::SetupBuyArea() {
    // Rewrites the whole buy area from the open page, so it can be called after a change of page,
    // button states or coins. It reads the locked count from the buttons, which must therefore
    // have their states set first.
    std::size_t locked = 0;
    for (ShopSkinButton* b : PageButtons())
        locked += b->state == ShopSkinButton::ButtonState::Locked ? 1 : 0;
    // The text is centred and widened when no price stands beside it.
    auto layout = [&](bool centred) {
        if (eng::Text* t = buyType.get()) {
            if (auto* rt = t->gameObject().getComponent<eng::RectTransform>()) {
                rt->setAnchoredPosition({rt->anchoredPosition.x, centred ? 0.0f : BUY_TEXT_POS});
                rt->setSize(
                    {rt->sizeDelta.x, centred ? BUY_TEXT_EXTRA_WIDTH : BUY_TEXT_BASE_WIDTH});
            }
        }
    };
    auto label = [&](const char* key) {
        if (eng::Text* t = buyType.get())
            t->text = widgets::LocalizedUpper(key);
    };
    auto price = [&](int value, bool shown) {
        if (eng::Text* t = cost.get())
            t->text = std::to_string(value);
        Show(cost, shown);
        Show(coinInBuy, shown);
    };
    switch (shop::KindOf(shopType, OpenList(), pageIndex)) {
        case shop::PageKind::Purchasable:
            // Called first because it also sets the affordability indicator; a page without locked
            // skins then hides the price and indicator again. The button stays enabled when coins
            // are short, so that pressing it can show the message from UnlockSkin.
            price(GetSkinCost(), true);
            if (locked == 0) {
                price(0, false);
                layout(true);
                SetBuyButtonEnabled(false);
                Show(availableIndicator, false);
                label(ALL_SKINS_UNLOCKED);
            } else {
                layout(false);
                SetBuyButtonEnabled(true);
                label(shopType == ShopType::Ball    ? RANDOM_BALL
                      : shopType == ShopType::Shirt ? RANDOM_SHIRT
                                                    : RANDOM_HAT);
            }
            break;
        case shop::PageKind::LadderPage:
            // The cost is calculated even for a finished page, so here too the indicator has to be
            // hidden afterwards.
            price(GetLuckyLadderCost(), locked > 0);
            layout(locked == 0);
            SetBuyButtonEnabled(locked > 0);
            if (locked == 0)
                Show(availableIndicator, false);
            label(locked == 0 ? ALL_SKINS_UNLOCKED : "luckyLadder");
            break;
        // These skins can't be bought, so the page shows a message in place of a price whether or
        // not locked ones remain.
        case shop::PageKind::PrizePage:
            price(0, false);
            layout(true);
            SetBuyButtonEnabled(false);
            Show(availableIndicator, false);
            label(locked == 0 ? ALL_SKINS_UNLOCKED : WIN_SKIN);
            break;
    }
}

void ShopController::UpdatePreviews() {
    // Shows what is worn, not what is selected, so the save data must be updated before this call.
    // A missing skin, material or component leaves that part of the preview as it was.
    if (const ShirtSkin* shirt = skins::WornShirt()) {
        if (eng::MeshRenderer* body = uiPlayerMeshRenderer.get(); body && shirt->material) {
            auto m = Dressed(shirt->material, shirt->texture);
            m->color = shirt->color;
            body->setMaterial(std::move(m));
        }
    }
    if (const BallSkin* ball = skins::WornBall()) {
        if (eng::MeshRenderer* r = uiBallMeshRenderer.get(); r && ball->material)
            r->setMaterial(Dressed(ball->material, ball->texture));
        if (eng::MeshFilter* f = uiBallMeshFilter.get())
            f->mesh = ball->mesh;
    }
    if (const HatSkin* hat = skins::WornHat()) {
        if (eng::MeshFilter* f = uiHatMeshFilter.get())
            f->mesh = hat->mesh;
        if (eng::MeshRenderer* r = uiHatMeshRenderer.get(); r && hat->material)
            r->setMaterial(Dressed(hat->material, hat->texture));
    }
}

eng::Routine ShopController::ShowPrizeEffect() {
    // The selection is read after the wait, so the effect lands on the button that is selected at
    // that moment.
    co_await eng::WaitForSeconds{kPrizeEffectDelay};
    ParticleControler* p = Particles();
    if (ShopSkinButton* b = ButtonOf(selectedSkin); b && p)
        ShowUnder(p->shopNewEffect.get(), b->transform());
}

void ShopController::StopNewEffect() {
    ParticleControler* p = Particles();
    eng::GameObject* effect = p ? p->shopNewEffect.get() : nullptr;
    if (!effect || !effect->activeSelf())
        return;
    effect->setActive(false);
    // Hands the effect back to the particle controller. If it stayed beneath a button, rebuilding
    // the tab would destroy it together with that button.
    effect->transform().setParent(&p->transform(), false);
}

void ShopController::RefreshWatchAdButton() {
    eng::Button* b = watchAdButton.get();
    if (!b)
        return;
    // Availability can change while the shop is open, so this is asked again at several points
    // instead of being remembered.
    const bool available = Tessel::isRewardedAvailable(kCashAd);
    b->interactable = available;
    if (auto* g = b->gameObject().getComponent<eng::Image>())
        g->color = available ? watchAdColor_ : disabledColor;
}

void ShopController::WatchAdForGold() {
    if (UnlockRunning())
        return;
    // The callback may come after the shop has gone, so it keeps a reference and checks it. No
    // reward means no coins and no refresh.
    eng::Ref<ShopController> self(this);
    Tessel::showRewarded(kCashAd, [self](bool rewarded) {
        ShopController* shopScreen = self.get();
        if (!rewarded || !shopScreen)
            return;
        const int coins = Tessel::gameConfig().coins_for_ad;
        if (GameUI* ui = The::GameUI.get()) {
            // The coins start from the reward text, or from the origin if that text is missing.
            glm::vec3 from(0.0f);
            if (eng::Text* t = shopScreen->adReward.get())
                from = t->transform().position();
            ui->PlayCoinAnimation(coins, from, false);
        }
        // The refresh waits in proportion to the reward: 50 coins give 50 * 0.1 = 5 seconds. The
        // buy area is then recalculated with the coins held at that time.
        shopScreen->startCoroutine(
            shopScreen->RefreshAfterAd(static_cast<float>(coins) * kHighlightSeconds));
    });
}

eng::Routine ShopController::RefreshAfterAd(float delay) {
    co_await eng::WaitForSeconds{delay};
    RefreshWatchAdButton();
    UpdateButtons();
}

void ShopController::CloseShop() {
    // Also used by the back key and the double tap, so this check covers those ways out during a
    // purchase too.
    if (UnlockRunning())
        return;
    StopNewEffect();
    tapCount = 0;
    PlaySound(&SoundController::shopClose);
    if (GameUI* ui = The::GameUI.get())
        ui->SwitchScreens(ui->screens.mainMenu.get(), true);
}

// ---- strip and preview ----

void ShopController::OnDrag() {
    if (UnlockRunning())
        return;
    StopNewEffect();
    // Stops the automatic movement, which would otherwise pull the strip against the finger.
    LerpH = LerpV = false;
    isDragging = true;
}

void ShopController::DragEnd() {
    if (UnlockRunning())
        return;
    isDragging = false;
    eng::ScrollRect* strip = scrollRect.get();
    // Returning here leaves the strip where it was released, since OnDrag has cleared its
    // movement.
    if (!strip || !strip->horizontal || !snapInH || points.empty())
        return;
    const float f = strip->horizontalNormalizedPosition();
    const float here = points[static_cast<std::size_t>(pageIndex)];
    int page = pageIndex;
    // A drag moves by one page at most. With three pages and page 1 at 0.5, releasing beyond 0.5 +
    // SHOP_DRAG_OFFSET goes to page 2, below 0.5 - SHOP_DRAG_OFFSET to page 0, and in between back
    // to page 1.
    if (f > here + Var::SHOP_DRAG_OFFSET && pageIndex < screenCount - 1)
        page = pageIndex + 1;
    else if (f < here - Var::SHOP_DRAG_OFFSET)
        page = std::max(pageIndex - 1, 0);
    ChangePage(page);
}

void ShopController::update() {
    // Ends a drag when the pointer is no longer held, even if no drag-end event reached the shop.
    if (isDragging && !eng::Input::pointerHeld())
        DragEnd();
    eng::ScrollRect* strip = scrollRect.get();
    if (!strip || !LerpH)
        return;
    const float now = strip->horizontalNormalizedPosition();
    // Covers a share of the remaining distance each frame: elasticity 10 and a frame of 0.02
    // seconds give 0.2, so from 0 towards 0.5 the strip moves to 0.1. The clamp keeps a long frame
    // from overshooting.
    const float next =
        now + (targetH - now) * std::clamp(strip->elasticity * eng::Time::deltaTime(), 0.0f, 1.0f);
    if (std::abs(next - targetH) < kSnapDone) {
        // The steps become ever smaller without arriving, so the last bit is set exactly and the
        // movement ends.
        strip->setHorizontalNormalizedPosition(targetH);
        LerpH = false;
    } else {
        strip->setHorizontalNormalizedPosition(next);
    }
}

void ShopController::StartInput() {
    // Must run when the touch begins; otherwise the first rotation would be measured from where an
    // earlier touch ended.
    startPos = eng::Input::pointerPosition();
}

void ShopController::RotateCharacter() {
    const glm::vec2 now = eng::Input::pointerPosition();
    const glm::vec2 d = now - startPos;
    // Both axes count together: a movement of (10, 5) at a sensitivity of 0.5 gives -7.5 degrees.
    // The figure turns about its upright axis and the arrow within the screen plane by the same
    // amount.
    const float degrees = -(d.x + d.y) * rotateSensitivity;
    if (eng::GameObject* player = playerObject.get())
        player->transform().rotate({0.0f, degrees, 0.0f});
    if (eng::GameObject* arrow = shopArrow.get())
        arrow->transform().rotate({0.0f, 0.0f, degrees});
    // Moves the starting point along, so the next call adds only the movement made since this one.
    startPos = now;
}

}  // namespace striker
