#pragma once
// The developer screen (development runs only): jump between matches and big games, add coins
// and skins, switch the arcing shot and the on-screen joystick, start the bonus games, wipe the
// progress.
#include "engine/math/color.h"
#include "game/ui/menu_screen.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace striker {

class DebugMenu : public MenuScreen {
  public:
    eng::Ref<eng::Image> background;
    eng::Ref<eng::Image> joystickImage;
    eng::math::Color enabledColor = eng::math::Color::green();
    eng::math::Color dissabledColor = eng::math::Color::red();
    bool menuOpen = false;
    eng::Ref<eng::Button> playLuckyLadder;
    eng::Ref<eng::Text> match;
    eng::Ref<eng::Text> arcingShotText;
    eng::Ref<eng::Image> arcingShotImage;
    static constexpr const char* MATCH_TEXT = "Match {0}";
    static inline bool JoystickEnabled = true;

    void ShowDebugMenu();
    void SetupArcShotBtn();
    void CloseDebugMenu();
    void EnableDissableJoystick();
    void ToggleArcingShot();
    void AddCash();
    void AddSkins();
    void OpenPrizeKick();
    void PlayLuckyLadder();
    void NextLevel();
    void PreviousLevel();
    void ClickNextBigGame();
    void NextBigGame();
    void ClickPrevBigGame();
    void PrevBigGame();
    void ResetGame();
    bool OnBackKey() override;

  protected:
    void awake() override;

  private:
    void RefreshJoystickColor();
    void ReloadFromLoadingScene();
};

}  // namespace striker
