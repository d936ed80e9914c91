/*
 * Fills a progress bar, and rolls a ball along it, in one coroutine that waits for the services,
 * loads the game scene in the background and then fades the screen out. start() measures the bar
 * before it launches Loading(), because Show() places the ball between the two ends found there.
 * The new scene is held back until the fade and the second initializer call are done.
 */
#include "game/ui/loading_ui.h"

#include <algorithm>

#include "engine/assets/reflect.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/game_initializer.h"
#include "game/services/tessel.h"
#include "game/util/ui_util.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<LoadingUI>("LoadingUI")
                                             .field("loadingScreen", &LoadingUI::loadingScreen)
                                             .field("loadingBar", &LoadingUI::loadingBar)
                                             .field("ball", &LoadingUI::ball);
const char* const kGameScene = "Game";
}  // namespace

void LoadingUI::start() {
    update();
    // The fade in Loading() adds up scaled frame time, so it needs a running time scale to finish.
    eng::Time::setTimeScale(1.0f);
    if (eng::Image* bar = loadingBar.get()) {
        bar->fillAmount = 0.0f;
        // The ends lie half a width either side of zero: a bar 600 wide moves the ball from -300
        // to 300. Without a rect both ends are 0 and the ball only turns.
        const eng::RectTransform* rect = bar->getComponent<eng::RectTransform>();
        const float width = rect ? rect->size().x : 0.0f;
        startPos = -0.5f * width;
        endPos = 0.5f * width;
    }
    if (eng::RectTransform* b = ball.get())
        b->anchoredPosition.x = startPos;
    if (eng::GameObject* screen = loadingScreen.get())
        screen->setActive(true);
    startCoroutine(Loading());
}

void LoadingUI::update() {
    if (eng::Canvas* canvas = getComponent<eng::Canvas>())
        UI::FitCanvasToWindow(*canvas);
}

void LoadingUI::Show(float t) {
    shown_ = t;
    if (eng::Image* bar = loadingBar.get())
        bar->fillAmount = t;
    if (eng::RectTransform* b = ball.get()) {
        b->anchoredPosition.x = startPos + (endPos - startPos) * t;
        // One full turn over the whole bar, so at t = 0.5 the ball is halfway and turned by -180
        // degrees.
        b->transform().setLocalEulerAngles({0.0f, 0.0f, -360.0f * t});
    }
}

eng::Routine LoadingUI::Loading() {
    eng::CanvasGroup* group =
        loadingScreen ? loadingScreen->getComponent<eng::CanvasGroup>() : nullptr;
    if (GameInitializer* init = GameInitializer::Instance)
        init->InitializeGameBeforeLoading();
    constexpr float services = 0.85f;
    constexpr float scene = 0.15f;
    if (group)
        group->alpha = 1.0f;
    // Taken once and reused for each frame; at 1/60 the first share needs about 51 frames, even if
    // the services are ready at once.
    const float step = std::max(eng::Time::deltaTime(), kMinStep);
    float t = 0.0f;
    const double startedAt = eng::Time::unscaledTime();
    bool timedOut = false;
    while (t < services) {
        float target = Tessel::initializedProgress() * services;
        if (!timedOut && eng::Time::unscaledTime() - startedAt > kServiceTimeout &&
            Tessel::initState() != Tessel::InitState::Done) {
            eng::log::error("The publisher services did not start within ", kServiceTimeout,
                            " s; going on with the default settings");
            // Latched, so the error is logged once and the target stays at the full share.
            timedOut = true;
        }
        if (timedOut)
            target = services;
        t = std::min(t + step, target);
        Show(t);
        co_await eng::NextFrame{};
    }
    auto load = eng::SceneManager::instance().loadSceneAsync(kGameScene);
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f && !load->isDone()) {
        // Progress 0.9 counts as loaded, so 0.45 gives 0.85 + 0.15 * 0.5 = 0.925.
        t = std::min(t + step, services + scene * load->progress() / 0.9f);
        Show(t);
        co_await eng::NextFrame{};
    }
    Show(1.0f);
    co_await eng::EndOfFrame{};
    float fade = 0.0f;
    while (fade < 1.0f) {
        fade += eng::Time::deltaTime() / 0.2f;
        if (group)
            group->alpha = std::clamp(1.0f - fade, 0.0f, 1.0f);
        co_await eng::NextFrame{};
    }
    if (GameInitializer* init = GameInitializer::Instance)
        init->InitializeGameAfterLoading();
    co_await eng::EndOfFrame{};
    load->allowSceneActivation = true;
}

}  // namespace striker
