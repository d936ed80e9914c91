/*
 * Resolves the save path and computes level figures from the save record, the remote config and
 * the registered GameLogic. The level lookups choose a list by match kind, then clamp the index
 * into it. With no GameLogic registered they return zero rather than fail.
 */
#include "game/core/var.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/data_folder.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/services/tessel.h"

namespace striker {

std::filesystem::path Var::SavePath() {
    if (!savePath.empty()) {
        return savePath;
    }
    return eng::dataFolder::path() / "saveData.bin";
}

}  // namespace striker

namespace striker {

// A capped ramp plus a sine wave, less 0.025 per unit of difficultyDecrease, floored at 7. At
// level 10 with no decrease: 7.5 + sin(0.6) * 4.5 = about 10.04. The ramp stops growing at level
// 70; the wave swings by up to 4.5 either way.
float Var::GetIntelligence(float level) {
    const float d = static_cast<float>(saveData.difficultyDecrease);
    const float a = std::min(level * 0.05f + 7.0f, 10.5f);
    const float b = std::sin(level * 0.06f) * 0.3f * 15.0f;
    const float c = d * -0.05f * 0.5f;
    return std::max(a + b + c, 7.0f);
}

float Var::GetDefence(float) {
    return 0.0f;
}

std::optional<std::string> Var::GetJsonLevelList() {
    const TesselGameConfig& config = Tessel::gameConfig();
    if (config.replaceLevelsWithRemote == 0)
        return std::nullopt;
    return config.jsonLevelList;
}

}  // namespace striker

namespace striker {
namespace {

int stageCount(const Level* level) {
    return level ? static_cast<int>(level->field.size()) : 0;
}

// The formulas index the lists the match controller keeps in range; an empty list (broken
// content) falls back instead of reading past the end.
template <class L>
const L* entry(const std::vector<const L*>& list, int index) {
    if (list.empty())
        return nullptr;
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

float Var::GetGameTime(int level) {
    const GameLogic* logic = The::GameLogic.get();
    if (!logic)
        return 0.0f;
    const Level* chosen = nullptr;
    if (logic->bigGame) {
        chosen = entry(logic->bigGameLevels, saveData.bigGame);
    } else if (logic->isBonusLevel) {
        chosen = entry(logic->bonusLevels, saveData.bonusLevel);
    } else {
        // Levels past the end reuse the last entry's time: with 10 levels, level 12 gives index 9.
        chosen = entry(logic->levels, std::min(level, static_cast<int>(logic->levels.size())) - 1);
    }
    return chosen ? chosen->levelTime : 0.0f;
}

int Var::GetGoalTarget(int level) {
    const GameLogic* logic = The::GameLogic.get();
    if (!logic)
        return 0;
    // The tutorial check comes first, so it overrides the big-game and bonus flags.
    if (!saveData.tutorialPassed)
        return stageCount(logic->tutorial);
    if (logic->bigGame)
        return stageCount(entry(logic->bigGameLevels, saveData.bigGame));
    if (logic->isBonusLevel)
        return stageCount(entry(logic->bonusLevels, saveData.bonusLevel));
    if (level > static_cast<int>(logic->levels.size())) {
        // Past the list the targets alternate: with 10 levels, level 11 gets 3 and level 12 gets
        // 2.
        return (level - 1) % 2 != 0 ? RANDOM_LEVEL_LENGTH - 1 : RANDOM_LEVEL_LENGTH;
    }
    return stageCount(entry(logic->levels, level - 1));
}

}  // namespace striker
