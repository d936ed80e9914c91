#pragma once
// A celebrating winner of the victory line-up: strikes a victory pose at once and otherwise
// moves as any character does while it may.
#include "game/actors/base_control.h"

namespace striker {

class WinnerControl : public BaseControl {
  public:
    const char* Kind() const override { return "winner"; }

  protected:
    void start() override;
    void lateUpdate() override;
};

}  // namespace striker
