#include "game/core/var.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/data_folder.h"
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

float Var::GetIntelligence(float level) {
    const float d = static_cast<float>(saveData.difficultyDecrease);
    const float a = std::min(level * 0.05f + 7.0f, 10.5f);
    const float b = std::sin(level * 0.06f) * 0.3f * 15.0f;
    const float c = d * -0.05f * 0.5f;
    return std::max(a + b + c, 7.0f);
}

float Var::GetDefence(float) { return 0.0f; }

std::optional<std::string> Var::GetJsonLevelList() {
    const TesselGameConfig& config = Tessel::gameConfig();
    if (config.replaceLevelsWithRemote == 0) return std::nullopt;
    return config.jsonLevelList;
}

}  // namespace striker
