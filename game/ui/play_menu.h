#pragma once
// A panel between plays of a big game: titles the state of the match and lets the opponents
// play meanwhile (they may score, and the clock jumps forward). The scene decides what opens it.
#include <cstdint>

#include "game/ui/menu_screen.h"

namespace striker {

class PlayMenu : public MenuScreen {
  public:
    enum class MatchState : std::int32_t { Start = 0, GameOn = 1, EnemyScore = 2, MatchOver = 3 };
    // Outlives the scene reload after each play.
    static inline MatchState state = MatchState::Start;

    void Open(bool useAnimation, bool setPreviousMenu) override;
    void ContinueGameBtn();
    void CalculateEnemyGoalChance();

    static const char* StateName(MatchState s);
};

}  // namespace striker
