#pragma once
// The root of the game scene's interface canvas: registers the screens, switches between them
// with close/open animations, runs the dimming and between-scene fades, routes the back key to
// the newest open screen and plays the coin-fly reward animation.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/curve.h"
#include "game/ui/screens.h"

namespace eng {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace striker {

class GameUI : public eng::Component {
  public:
    eng::Ref<eng::Canvas> canvas;
    eng::Ref<eng::RectTransform> canvasRectTransform;
    Screens screens;
    eng::Ref<eng::CanvasGroup> backgroundFade;
    eng::Ref<eng::CanvasGroup> betweenSceneFade;
    eng::Ref<eng::Button> debugButton;
    eng::math::AnimationCurve coinScaleCurve;
    eng::math::AnimationCurve coinExplosionAnimationCurve;
    eng::math::AnimationCurve coinFlyAnimationCurve;

    // At most this many coin icons fly per award; the rest reach the counter in one step.
    static constexpr int kMaxFlyingCoins = 20;

    void SwitchScreens(MenuScreen* toOpen, bool instaOpen);
    // By screen object name, for callers that do not know the screen's class; an unknown name
    // is logged ("Can't find menu screen ...") and skipped.
    void SwitchScreens(const std::string& screenName, bool instaOpen);
    bool IsOpen(const std::string& screenName) const;
    void FadeToBlack();
    void FadeFromBlack();
    void EnableBackgroundFade(float alpha, bool immediate);
    void DisableBackgroundFade();
    // Credits `value` coins at once (saved) and flies up to 20 icons to the coin counter; the
    // counter shows the coins as they land.
    void PlayCoinAnimation(int value, glm::vec3 position, bool worldSpace);
    void PlayCoinAnimation(int value);
    // Coins already credited that the counter does not show yet (still flying).
    int coinsInFlight() const { return coinsInFlight_; }

    // Runs MenuScreen::Back's delayed reopen here, where it outlives the closing panel.
    void ReopenAfterClose(MenuScreen* previous);
    // The back key (Escape, the device back key): handed to the newest open screen.
    void HandleBackKey();
    // Matches the canvas to the window so the whole reference rectangle (9:16) stays visible:
    // by height in windows wider than it, by width in narrower ones. The extra room goes to
    // the scene around it; stretched layers (dims, fades) still cover the window.
    void FitCanvas();

  protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    eng::Routine Switch(eng::Ref<MenuScreen> toOpen, bool instaOpen);
    eng::Routine Reopen(eng::Ref<MenuScreen> previous);
    eng::Routine LayerFade(eng::Ref<eng::CanvasGroup> layer, float target, bool endActive);
    eng::Routine CoinRemainder(int amount);
    eng::Routine CoinFly(glm::vec3 position, bool worldSpace, int amount, int delayIndex);
    void StartFade(eng::CanvasGroup* layer, float target, bool endActive);
    void CoinsLanded(int amount);
    eng::Routine CoinPop();

    eng::RoutineHandle switch_;
    eng::RoutineHandle dimFade_;
    eng::RoutineHandle blackFade_;
    eng::RoutineHandle coinPop_;
    // The last scene ended on black: the next one fades in from it.
    static inline bool endedOnBlack_ = false;
    int coinsInFlight_ = 0;
};

}  // namespace striker
