#pragma once
// The interface root through which every screen change and fade goes.
#include <string>

#include "engine/core/component.h"

namespace striker {

class GameUI : public eng::Component {
  public:
    // Opens the named screen (closing the current one); an unknown name is logged and skipped.
    void SwitchScreens(const std::string& screenName, bool instaOpen);
    void FadeToBlack();
    void FadeFromBlack();
    bool IsOpen(const std::string& screenName) const;
    const std::string& currentScreen() const { return current_; }

  protected:
    void awake() override;

  private:
    std::string current_;
};

}  // namespace striker
