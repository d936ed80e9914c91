#pragma once
// The quit confirmation, opened by the back key on the main menu.
#include "game/ui/menu_screen.h"

namespace striker {

class ExitScreen : public MenuScreen {
  public:
    void YesButton();
    void NoButton();
    bool OnBackKey() override;
};

}  // namespace striker
