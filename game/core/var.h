#pragma once
// Process-wide game state that outlives scene loads. Only the members the progress record needs
// so far.
#include <filesystem>
#include <string>

#include "game/core/save_data.h"

namespace striker {

struct Var {
    static inline const std::string BASE_SKIN_KEY = "SuperBasic";

    static inline SaveData saveData;
    // Location of the save file; empty means "saveData.bin" in the persistent-data folder,
    // resolved at each use so a data folder chosen on the command line is followed.
    static inline std::string savePath;
    static inline int stage = 0;

    static std::filesystem::path SavePath();
};

}  // namespace striker
