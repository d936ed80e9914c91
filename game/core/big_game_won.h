#pragma once
// The big game the player has just won. The match-over bookkeeping advances the progress record
// before the lucky ladder starts, so the won game is the one before `bigGame` — and, when
// `bigGame` has just wrapped to 0, the last one of the round before.
#include "game/core/save_data.h"

namespace striker {

struct WonBigGame {
    int index = 0;  // into the big-game levels
    int loop = 0;   // the round it was played in
};

// `bigGameCount` is the number of big-game levels. Before any big game was won the first one
// is answered.
WonBigGame BigGameJustWon(const SaveData& save, int bigGameCount);

}  // namespace striker
