#pragma once
// The line-up of winners shown after a big-game victory, in the player's kit.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/actors/base_control.h"

namespace striker {

// A winner: a character with no fields of its own that cheers and may walk.
class WinnerControl : public BaseControl {
  public:
    const char* Kind() const override { return "winner"; }

  protected:
    void start() override;
    // Moves as any character does while it may; a winner never turns to a ball.
    void lateUpdate() override;
};

class WinnersController : public eng::Component {
  public:
    std::vector<eng::Ref<WinnerControl>> winnersInCircle;

  protected:
    void start() override;
};

}  // namespace striker
