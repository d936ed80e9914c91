/*
 * Runs the interface of the game scene: it switches menu screens, fades two overlay layers and
 * animates coin awards. In awake it publishes itself through The, fills gaps in its references,
 * registers the screens and sends the main menu through the same switch as later requests.
 * Switches, fades and the counter pop run as coroutines with kept handles, so a new request stops
 * the one still running. A coin award is saved first and then counted as in flight; each landing
 * lowers that count, which InGameUI subtracts from the saved total.
 */
#include "game/ui/game_ui.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/state_dump.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/actors/ball_controller.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/ui/debug_menu.h"
#include "game/ui/exit_screen.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/main_menu.h"
#include "game/ui/play_menu.h"
#include "game/ui/rate_us_screen.h"
#include "game/ui/setting_controller.h"
#include "game/util/ui_util.h"

namespace striker {
namespace {

// Runs during static initialisation. The && chain joins three registrations into one initialiser,
// and a later one runs only if those before it gave a true result.
[[maybe_unused]] const bool registered =
    eng::reflect<Screens>("Screens")
        .field("inGameUI", &Screens::inGameUI)
        .field("gameOver", &Screens::gameOver)
        .field("debugMenu", &Screens::debugMenu)
        .field("playMenu", &Screens::playMenu)
        .field("mainMenu", &Screens::mainMenu)
        .field("extraTime", &Screens::extraTime)
        .field("settings", &Screens::settings)
        .field("rateUs", &Screens::rateUs)
        .field("exitScreen", &Screens::exitScreen)
        .field("shopController", &Screens::shopController)
        .field("prizeKickScreen", &Screens::prizeKickScreen)
        .field("luckyTowerScreen", &Screens::luckyTowerScreen) &&
    eng::reflect<GameUI>("GameUI")
        .field("canvas", &GameUI::canvas)
        .field("canvasRectTransform", &GameUI::canvasRectTransform)
        .field("screens", &GameUI::screens)
        .field("backgroundFade", &GameUI::backgroundFade)
        .field("betweenSceneFade", &GameUI::betweenSceneFade)
        .field("debugButton", &GameUI::debugButton)
        .field("coinScaleCurve", &GameUI::coinScaleCurve)
        .field("coinExplosionAnimationCurve", &GameUI::coinExplosionAnimationCurve)
        .field("coinFlyAnimationCurve", &GameUI::coinFlyAnimationCurve) &&
    eng::ui::registerCall<GameUI>("GameUI.ShowDebugMenu", [](GameUI& ui) {
        if (DebugMenu* debug = ui.screens.debugMenu.get())
            debug->ShowDebugMenu();
    });

// At normal time scale the first icon lands after 0.2 + 0.4 + 0.01 + 0.4 = 1.01 s, and the
// twentieth 19 * 0.02 = 0.38 s later. The remainder delay of 1 s therefore credits the coins
// without an icon at about the first arrival.
constexpr float kCoinStartDelay = 0.2f;
constexpr float kCoinStagger = 0.02f;
constexpr float kCoinBurstSeconds = 0.4f;
constexpr float kCoinFlySeconds = 0.4f;
constexpr float kCoinRemainderDelay = 1.0f;
constexpr float kCoinPopSeconds = 0.2f;
constexpr float kCoinPopScale = 1.3f;
constexpr int kWorldBurstSpread = 600;
constexpr int kScreenBurstSpread = 200;
// The flight's sideways swing, in canvas units per unit of the random X and Y.
constexpr float kCoinSwingUnits = 300.0f;

nlohmann::json layerState(const eng::CanvasGroup* layer) {
    if (!layer)
        return nullptr;
    return {{"active", layer->gameObject().activeInHierarchy()}, {"alpha", layer->alpha}};
}

}  // namespace

void GameUI::awake() {
    The::GameUI = this;
    if (!canvas)
        canvas = gameObject().getComponent<eng::Canvas>();
    if (!canvasRectTransform)
        canvasRectTransform = gameObject().getComponent<eng::RectTransform>();
    // CoinFly evaluates these curves without checking for keys, so an empty one gets a default
    // here.
    if (coinScaleCurve.keys.empty())
        coinScaleCurve = eng::math::AnimationCurve::easeInOut(0, 0.4f, 1, 1);
    if (coinExplosionAnimationCurve.keys.empty())
        coinExplosionAnimationCurve = eng::math::AnimationCurve::smooth01();
    if (coinFlyAnimationCurve.keys.empty())
        coinFlyAnimationCurve = eng::math::AnimationCurve::smooth01();
    FitCanvas();
    MenuScreen::SetupMenuScreens(gameObject());

    // The developer menu is a development-run feature: such a run turns it on, any other run
    // keeps it off whatever the content says.
    const bool debugOn = eng::Application::isDevelopment();
    if (GameLogic* logic = The::GameLogic.get())
        logic->DebugON = debugOn;
    if (eng::Button* button = debugButton.get())
        button->gameObject().setActive(debugOn);
    if (MainMenu* menu = screens.mainMenu.get())
        SwitchScreens(menu, false);
    if (SettingController* settings = screens.settings.get())
        settings->SetData();
    // A reload after a fade to black comes in from black instead of popping in.
    if (eng::CanvasGroup* black = betweenSceneFade.get()) {
        black->gameObject().setActive(endedOnBlack_);
        if (endedOnBlack_) {
            // LayerFade starts from the layer's current alpha, so black must be at 1 before the
            // fade begins. FadeFromBlack also clears the flag for the next awake.
            black->alpha = 1.0f;
            FadeFromBlack();
        }
    }

    // The callback holds a Ref instead of this, so once the component is gone it still reports the
    // screens and leaves out the rest.
    eng::stateDump::addSection("ui", [ref = eng::Ref<GameUI>(this)] {
        nlohmann::json open = nlohmann::json::object();
        for (auto& s : MenuScreen::screens) {
            MenuScreen* screen = s.get();
            if (screen && screen->open)
                open[screen->gameObject().name] = {
                    {"widgets", eng::ui::widgetState(screen->gameObject())}};
        }
        nlohmann::json out = {{"screens", open}};
        MenuScreen* current = MenuScreen::currentMenu.get();
        out["current"] = current ? nlohmann::json(current->gameObject().name) : nullptr;
        if (GameUI* ui = ref.get()) {
            out["backgroundFade"] = layerState(ui->backgroundFade.get());
            out["betweenSceneFade"] = layerState(ui->betweenSceneFade.get());
            out["coinsInFlight"] = ui->coinsInFlight_;
            // The coin counter stands over whichever screen is open.
            if (InGameUI* display = ui->screens.inGameUI.get()) {
                eng::GameObject* counter = display->currencyObject.get();
                const eng::Text* text = display->currencyText.get();
                out["currency"] = {
                    {"active", counter && counter->activeInHierarchy()},
                    {"text", text ? nlohmann::json(text->text) : nlohmann::json(nullptr)}};
            }
            if (eng::Button* b = ui->debugButton.get(); b && b->gameObject().activeInHierarchy())
                out["debugButton"] = {{"active", true}, {"interactable", b->isInteractable()}};
        }
        return out;
    });
}

void GameUI::onDestroy() {
    // If another instance has already taken The::GameUI, the section stays, so a late teardown
    // does not remove the newer one's report.
    if (The::GameUI.get() == this)
        eng::stateDump::removeSection("ui");
}

void GameUI::FitCanvas() {
    if (eng::Canvas* c = canvas.get())
        UI::FitCanvasToWindow(*c);
}

void GameUI::update() {
    FitCanvas();
    if (eng::Input::keyDown(eng::Key::Back))
        HandleBackKey();
}

// Passes the key to the open screen with the latest openedAt value and to no other. The comparison
// is strict, so on equal values the screen earlier in the list wins.
void GameUI::HandleBackKey() {
    MenuScreen* newest = nullptr;
    for (auto& ref : MenuScreen::screens) {
        MenuScreen* s = ref.get();
        if (s && s->open && (!newest || s->openedAt() > newest->openedAt()))
            newest = s;
    }
    if (newest)
        newest->OnBackKey();
}

// --- switching ----------------------------------------------------------------------------

void GameUI::SwitchScreens(MenuScreen* toOpen, bool instaOpen) {
    // A null target returns before the running switch is touched, so a pending switch still
    // completes.
    if (!toOpen)
        return;
    // The newest request wins: a switch still waiting for a close gives way.
    stopCoroutine(switch_);
    switch_ = startCoroutine(Switch(eng::Ref<MenuScreen>(toOpen), instaOpen));
}

void GameUI::SwitchScreens(const std::string& screenName, bool instaOpen) {
    MenuScreen* target = MenuScreen::GetByName(screenName);
    if (!target) {
        eng::log::error("Can't find menu screen ", screenName);
        return;
    }
    SwitchScreens(target, instaOpen);
}

// Closes the current screen, waits for its close clip and opens the target. If the target is
// already current, or there is no current screen, it opens without a wait. The Ref is checked
// again at the end because the target can be destroyed during the wait.
eng::Routine GameUI::Switch(eng::Ref<MenuScreen> toOpen, bool instaOpen) {
    MenuScreen* current = MenuScreen::currentMenu.get();
    if (current && current != toOpen.get()) {
        const float wait = current->CloseClipLength();
        current->Close(!instaOpen);
        if (!instaOpen)
            co_await eng::WaitForSecondsRealtime{wait};
    }
    if (MenuScreen* target = toOpen.get())
        target->Open(!instaOpen, true);
}

bool GameUI::IsOpen(const std::string& screenName) const {
    return MenuScreen::IsOpen(screenName);
}

void GameUI::ReopenAfterClose(MenuScreen* previous) {
    startCoroutine(Reopen(eng::Ref<MenuScreen>(previous)));
}

// Unlike Switch, this waits for closeDuration and passes false for setPreviousMenu. Its handle is
// not kept, so SwitchScreens does not stop it.
eng::Routine GameUI::Reopen(eng::Ref<MenuScreen> previous) {
    if (MenuScreen* current = MenuScreen::currentMenu.get()) {
        const float wait = current->closeDuration;
        current->Close(true);
        co_await eng::WaitForSecondsRealtime{wait};
    }
    if (MenuScreen* p = previous.get())
        p->Open(true, false);
}

// --- fades --------------------------------------------------------------------------------

void GameUI::StartFade(eng::CanvasGroup* layer, float target, bool endActive) {
    if (!layer)
        return;
    // One fade per layer: the dimming layer and the black layer fade independently.
    eng::RoutineHandle& handle = layer == betweenSceneFade.get() ? blackFade_ : dimFade_;
    // Two fades on one layer would both write its alpha each frame, so the older one stops. The
    // new one continues from the alpha reached so far, which avoids a jump.
    stopCoroutine(handle);
    handle = startCoroutine(LayerFade(eng::Ref<eng::CanvasGroup>(layer), target, endActive));
}

// Eases alpha from its present value to the target over Var::BG_FADE_TIME seconds of unscaled
// time, so it also runs while the game is paused or slowed.
eng::Routine GameUI::LayerFade(eng::Ref<eng::CanvasGroup> layer, float target, bool endActive) {
    const float from = layer ? layer->alpha : target;
    float t = 0.0f;
    while (t < 1.0f) {
        if (eng::CanvasGroup* g = layer.get())
            g->alpha = eng::math::lerp(from, target, eng::math::smooth01(t));
        co_await eng::NextFrame{};
        t += eng::Time::unscaledDeltaTime() / Var::BG_FADE_TIME;
    }
    // The loop ends once t reaches 1 without drawing that step. If t went from 0.95 to 1.02, the
    // layer would stay just short of the target without this write.
    if (eng::CanvasGroup* g = layer.get())
        g->alpha = target;
    // Whichever layer faded, the dimming layer takes the end state.
    if (eng::CanvasGroup* bg = backgroundFade.get())
        bg->gameObject().setActive(endActive);
}

void GameUI::FadeToBlack() {
    eng::CanvasGroup* black = betweenSceneFade.get();
    if (!black)
        return;
    // A layer that is already on keeps its alpha, so interrupting a fade from black carries on
    // from there. One that was off may hold an old alpha and starts at 0.
    if (!black->gameObject().activeSelf()) {
        black->alpha = 0.0f;
        black->gameObject().setActive(true);
    }
    // Set when the fade starts, not when it finishes, so a scene change partway through still
    // comes in from black.
    endedOnBlack_ = true;
    StartFade(black, 1.0f, true);
}

void GameUI::FadeFromBlack() {
    eng::CanvasGroup* black = betweenSceneFade.get();
    if (!black)
        return;
    if (eng::CanvasGroup* bg = backgroundFade.get(); bg && !bg->gameObject().activeSelf()) {
        bg->alpha = 1.0f;
        bg->gameObject().setActive(true);
    }
    if (!black->gameObject().activeSelf())
        black->gameObject().setActive(true);
    endedOnBlack_ = false;
    // The false goes to the dimming layer, which LayerFade switches off at the end. The black
    // layer stays active at alpha 0.
    StartFade(black, 0.0f, false);
}

void GameUI::EnableBackgroundFade(float alpha, bool immediate) {
    eng::CanvasGroup* bg = backgroundFade.get();
    if (!bg)
        return;
    bg->gameObject().setActive(true);
    if (immediate) {
        // A dim fade still running would overwrite this alpha on its next frame, and one begun by
        // DisableBackgroundFade would end by switching the layer off.
        stopCoroutine(dimFade_);
        bg->alpha = alpha;
        return;
    }
    StartFade(bg, alpha, true);
}

void GameUI::DisableBackgroundFade() {
    eng::CanvasGroup* bg = backgroundFade.get();
    if (!bg || !bg->gameObject().activeSelf())
        return;
    StartFade(bg, 0.0f, false);
}

// --- coins --------------------------------------------------------------------------------

void GameUI::PlayCoinAnimation(int value) {
    glm::vec3 position{0.0f};
    if (BallController* ball = The::BallController.get())
        position = ball->transform().position();
    PlayCoinAnimation(value, position, true);
}

void GameUI::PlayCoinAnimation(int value, glm::vec3 position, bool worldSpace) {
    if (value <= 0)
        return;
    // The award is credited and saved now; what flies only moves the counter, so a reload
    // before the coins land loses nothing.
    Var::saveData.coins += value;
    SaveData::Save();
    // Raised before SetCurrency so the counter keeps its old figure. With 100 coins and an award
    // of 50, the save holds 150, 50 are in flight and the counter shows 100.
    coinsInFlight_ += value;
    // Each icon carries one coin. An award of 50 sends 20 icons and leaves 30 to CoinRemainder,
    // while an award of 5 sends five icons and needs no remainder.
    const int flying = std::min(value, kMaxFlyingCoins);
    if (value > flying)
        startCoroutine(CoinRemainder(value - flying));
    for (int k = 0; k < flying; ++k)
        startCoroutine(CoinFly(position, worldSpace, 1, k));
    if (InGameUI* display = screens.inGameUI.get())
        display->SetCurrency();
}

eng::Routine GameUI::CoinRemainder(int amount) {
    co_await eng::WaitForSecondsRealtime{kCoinRemainderDelay};
    CoinsLanded(amount);
}

void GameUI::CoinsLanded(int amount) {
    coinsInFlight_ = std::max(0, coinsInFlight_ - amount);
    if (InGameUI* display = screens.inGameUI.get())
        display->SetCurrency();
    // Landings can come 0.02 s apart while a pop lasts 0.2 s. Stopping the old pop restarts the
    // swell and keeps two routines from writing the same scale.
    stopCoroutine(coinPop_);
    coinPop_ = startCoroutine(CoinPop());
}

eng::Routine GameUI::CoinPop() {
    // The counter's coin swells as a coin lands and eases back, so every arrival is seen.
    for (float t = 0.0f;; t += eng::Time::unscaledDeltaTime() / kCoinPopSeconds) {
        // Looked up again each frame, because the display may go away while the routine waits.
        InGameUI* display = screens.inGameUI.get();
        eng::Image* coin = display ? display->coinImage.get() : nullptr;
        if (!coin)
            break;
        const float u = std::min(t, 1.0f);
        coin->transform().setLocalScale(
            glm::vec3(eng::math::lerp(kCoinPopScale, 1.0f, eng::math::smooth01(u))));
        if (u >= 1.0f)
            break;
        co_await eng::NextFrame{};
    }
    coinPop_ = {};
}

// Takes one icon through a burst and a curved flight to the counter. The opening waits use real
// time but both movements use scaled time, so slowing the game slows coins in motion. Whatever
// happens to the icon, the amount must reach CoinsLanded, or the counter would stay short by that
// much.
eng::Routine GameUI::CoinFly(glm::vec3 position, bool worldSpace, int amount, int delayIndex) {
    co_await eng::WaitForSecondsRealtime{kCoinStartDelay};
    co_await eng::WaitForSecondsRealtime{kCoinStagger * static_cast<float>(delayIndex)};
    ResourceManager* resources = The::resourceManager.get();
    eng::RectTransform* canvasRect = canvasRectTransform.get();
    eng::GameObject* icon = resources && canvasRect && resources->uiCurrencyObject
                                ? eng::instantiate(resources->uiCurrencyObject, &transform())
                                : nullptr;
    eng::RectTransform* rect = icon ? icon->getComponent<eng::RectTransform>() : nullptr;
    if (!rect) {
        if (icon)
            eng::World::instance().destroy(icon);
        CoinsLanded(amount);
        co_return;
    }
    // After a wait, the raw icon and rect pointers are used only once this Ref has been checked,
    // because the icon can be destroyed between frames.
    const eng::Ref<eng::GameObject> iconRef(icon);
    glm::vec2 start;
    int spread;
    if (worldSpace) {
        start = UI::WorldToCanvas(nullptr, position, *canvasRect, false);
        spread = kWorldBurstSpread;
    } else {
        // Turns pixels into canvas units measured from the centre. On a 1080 x 1920 screen with a
        // 720 x 1280 canvas, (540, 1440) becomes (0.5, 0.75), then (0, 0.25), then (0, 320). The
        // lower bound of 1 prevents a division by zero.
        const glm::vec2 screen = glm::vec2(eng::Input::screenSize());
        const glm::vec2 viewport = glm::vec2(position) / glm::max(screen, glm::vec2(1.0f));
        start = (viewport - glm::vec2(0.5f)) * canvasRect->size();
        spread = kScreenBurstSpread;
    }
    const glm::vec2 burst =
        start + glm::vec2(static_cast<float>(eng::Random::range(-spread, spread)),
                          static_cast<float>(eng::Random::range(-spread, spread)));
    rect->setAnchoredPosition(start);

    // Burst out (scaled time), then fly to the counter.
    for (float elapsed = 0.0f;; elapsed += eng::Time::deltaTime()) {
        const float u = std::min(elapsed / kCoinBurstSeconds, 1.0f);
        // If the icon is gone the loop keeps time without drawing, so the coin still lands on
        // schedule.
        if (eng::RectTransform* r = iconRef ? rect : nullptr) {
            r->setAnchoredPosition(glm::mix(start, burst, coinExplosionAnimationCurve.evaluate(u)));
            r->transform().setLocalScale(glm::vec3(coinScaleCurve.evaluate(u)));
        }
        if (u >= 1.0f)
            break;
        co_await eng::NextFrame{};
    }
    co_await eng::WaitForSeconds{0.01f};

    InGameUI* display = screens.inGameUI.get();
    eng::Image* coinImage = display ? display->coinImage.get() : nullptr;
    const glm::vec3 from = iconRef ? icon->transform().position() : glm::vec3(0.0f);
    // This leg uses world positions, so icon and counter need not share a parent. Without a
    // counter coin the icon swings out and returns to where it was.
    const glm::vec3 to = coinImage ? coinImage->transform().position() + glm::vec3(0, 0, -2) : from;
    const float vertical = eng::Random::value() < 0.5f ? 1.0f : -1.0f;
    const float horizontal = eng::Random::value() < 0.5f ? 1.0f : -1.0f;
    const float x = eng::Random::range(0.3f, 0.5f);
    const float y = eng::Random::range(0.3f, 1.0f);
    const float units = canvas ? canvas->scaleFactor() * kCoinSwingUnits : kCoinSwingUnits;
    for (float elapsed = 0.0f;; elapsed += eng::Time::deltaTime()) {
        const float u = std::min(elapsed / kCoinFlySeconds, 1.0f);
        // The sine is 0 at both ends and 1 halfway, so the path bends yet still joins both points.
        // With x at 0.5, y at 1 and a scale factor of 1, the bend peaks at 150 sideways and 120
        // vertically.
        const glm::vec3 swing = glm::vec3(horizontal * x, vertical * y * 0.4f, 0.0f) * units *
                                std::sin(glm::pi<float>() * u);
        if (iconRef)
            icon->transform().setPosition(glm::mix(from, to, coinFlyAnimationCurve.evaluate(u)) +
                                          swing);
        if (u >= 1.0f)
            break;
        co_await eng::NextFrame{};
    }

    if (iconRef)
        eng::World::instance().destroy(icon);
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->coinCollect);
    CoinsLanded(amount);
}

}  // namespace striker
