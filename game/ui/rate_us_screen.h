#pragma once
// The rate-the-game dialog: a row of five stars; four or more stars send the player to the
// game's store page.
#include <string>

#include "game/ui/menu_screen.h"

namespace eng {
class Button;
}

namespace striker {

class RateUsScreen : public MenuScreen {
  public:
    eng::Ref<eng::Button> rateUsButton;
    int starCount = 0;
    bool starTriggered = false;
    static constexpr const char* STAR_PRESSED = "StarPressed";

    void Open(bool useAnimation, bool setPreviousMenu) override;
    void StarPressed(int count);
    void RateButton();
    void NoThanksButton();
    void Continue(bool withAnimation);
    bool OnBackKey() override;
};

}  // namespace striker
