/*
 * Steps the advanced progress record back by one big game, wrapping into the previous round.
 */
#include "game/core/big_game_won.h"

#include <algorithm>

namespace striker {

WonBigGame BigGameJustWon(const SaveData& save, int bigGameCount) {
    if (bigGameCount <= 0 || (save.bigGame <= 0 && save.bigGameLoop <= 0))
        return {};
    WonBigGame won;
    // With 5 levels, bigGame 0 gives (-1 + 5) % 5 = 4.
    won.index = ((save.bigGame - 1) % bigGameCount + bigGameCount) % bigGameCount;
    won.loop = save.bigGame == 0 ? std::max(0, save.bigGameLoop - 1) : save.bigGameLoop;
    return won;
}

}  // namespace striker
