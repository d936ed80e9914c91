#include "game/core/var.h"

#include "engine/platform/data_folder.h"

namespace striker {

std::filesystem::path Var::SavePath() {
    if (!savePath.empty()) {
        return savePath;
    }
    return eng::dataFolder::path() / "saveData.bin";
}

}  // namespace striker
