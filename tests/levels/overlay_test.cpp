// The fixture content overlay with the real program: its levels reach the remote level list.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/data_folder.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "tests/app/program.h"

namespace {

const std::string kOverlay = STRIKER_FIXTURE_CONTENT;

TEST(ContentOverlay, AMissingFolderStopsTheProgram) {
    ProgramRun r = runStriker("--headless --frames 1 --content-overlay /no/such/folder");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--content-overlay: no such folder"), std::string::npos) << r.err;
}

// Plays the first frames of a returning player whose remote level list names fixture levels.
nlohmann::json PlayFixture(const std::string& listName, const std::string& level,
                           const std::string& stage, int gamesUntilBigGame) {
    const auto dir = scratchDir("overlay");
    striker::SaveData save;
    save.tutorialPassed = true;
    save.gamesPlayedUntilBigGame = gamesUntilBigGame;
    eng::dataFolder::set(dir.path());
    striker::Var::saveData = save;
    striker::SaveData::Save();
    const nlohmann::json list = {
        {"levels", {{listName, {{{"name", level}, {"stages", {{{"name", stage}}}}}}}}}};
    std::ofstream(dir / "remote.json") << nlohmann::json{
        {"game_settings", {{"replaceLevelsWithRemote", true}, {"jsonLevelList", list.dump()}}}};
    ProgramRun r = runStriker("--headless --frames 90 --dump-state - --data-dir " +
                              dir.path().string() + " --content-overlay " + kOverlay +
                              " --remote-config " + (dir / "remote.json").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto start = r.out.find('{');
    return start == std::string::npos ? nlohmann::json()
                                      : nlohmann::json::parse(r.out.substr(start));
}

TEST(ContentOverlay, FixtureLevelsPlayFromTheRemoteList) {
    struct Case {
        const char* list;
        const char* level;
        const char* stage;
        int gamesUntilBigGame;
        const char* kind;
    };
    for (const Case& c : {Case{"basicLevels", "FixtureOpenGoal", "FixtureOpenGoal", 0, "regular"},
                          Case{"basicLevels", "FixtureReceiver", "FixtureReceiver", 0, "regular"},
                          Case{"basicLevels", "FixtureBlocks", "FixtureBlocks", 0, "regular"},
                          Case{"bigGameLevels", "FixtureShortClock", "FixtureEmpty", 99, "big"}}) {
        SCOPED_TRACE(c.level);
        const nlohmann::json dump = PlayFixture(c.list, c.level, c.stage, c.gamesUntilBigGame);
        ASSERT_TRUE(dump.contains("level")) << dump.dump();
        EXPECT_EQ(dump["level"]["name"], c.level);
        EXPECT_EQ(dump["level"]["kind"], c.kind);
        EXPECT_EQ(dump["level"]["stages"], nlohmann::json::array({c.stage}));
    }
}

}  // namespace
