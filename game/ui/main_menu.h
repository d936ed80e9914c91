#pragma once
// The title screen shown before each play: the match number or the big-game opponent (flag and
// name), the goal hint, the start button, and the shop and settings buttons (hidden in the
// tutorial).
#include "game/ui/menu_screen.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace striker {

class MainMenu : public MenuScreen {
  public:
    eng::Ref<eng::Button> startButton;
    eng::Ref<eng::Text> levelText;
    eng::Ref<eng::Text> levelTipText;
    eng::Ref<eng::GameObject> levelTip;
    eng::Ref<eng::Text> countryName;
    eng::Ref<eng::GameObject> tutorialObject;
    eng::Ref<eng::GameObject> logo;
    eng::Ref<eng::Image> logoImage;
    eng::Ref<eng::GameObject> bigGame;
    eng::Ref<eng::Image> flag;
    eng::Ref<eng::Text> startButtonText;
    eng::Ref<eng::Button> settingButton;
    eng::Ref<eng::Button> shopButton;
    eng::Ref<eng::GameObject> shopIndicator;

    void Open(bool useAnimation, bool setPreviousMenu) override;
    void StartButton();
    void OpenSettings();
    void OpenShop();
    void OpenExitScreen();
    void OpenAfterStadiumShow();
    bool OnBackKey() override;

  protected:
    void start() override;
    void update() override;

  private:
    // The level has finished its start-up: the match is set up and the camera stands where the
    // shows begin. A start pressed earlier waits for it.
    bool LevelReady() const;

    bool ShopAffordable() const;
    void ShowBigGameScore(bool show);

    bool started_ = false;
    bool startPending_ = false;
};

}  // namespace striker
