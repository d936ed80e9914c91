// Several copies of the game started at once on one data folder (a player opening it twice, a
// script): each loads and saves the record and the settings at start. Every save must land whole,
// none may fail because of the others, and nothing good may be set aside as damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/core/save_file.h"
#include "program.h"

namespace {

TEST(SharedDataFolder, ProgramsStartedTogetherKeepTheRecordWhole) {
    const auto dir = scratchDir("shared");
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    striker::SaveData save;
    save.coins = 500;
    save.match = 7;
    std::ofstream(data / "saveData.bin", std::ios::binary) << striker::saveFile::Encode(save);

    constexpr int kRounds = 5, kPrograms = 8;
    std::string round = "for i in";
    for (int p = 0; p < kPrograms; ++p)
        round += " " + std::to_string(p);
    round += "; do " + std::string(STRIKER_BINARY) + " --headless --frames 200 --data-dir " +
             data.string() + " >/dev/null 2>>" + (dir / "err").string() + ".$i & done; wait";
    for (int r = 0; r < kRounds; ++r)
        ASSERT_EQ(std::system(round.c_str()), 0);

    auto stored = striker::saveFile::Decode(readText(data / "saveData.bin"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 500);
    EXPECT_EQ(stored->match, 7);
    for (int p = 0; p < kPrograms; ++p) {
        const std::string err = readText(dir / ("err." + std::to_string(p)));
        EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
    }
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "saveData.bin" || name == "settings.json" || name == "analytics.jsonl")
            << "left in the folder: " << name;
    }
}

}  // namespace
