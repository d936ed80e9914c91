// The fixture content overlay with the real program: its levels reach the remote level list.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/data_folder.h"
#include "engine/platform/save_writer.h"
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

// Plays the first frames of a returning player whose remote level list names fixture levels,
// with an input script when one is given; the trace lines land in `trace`.
nlohmann::json PlayFixture(const std::string& listName, const std::string& level,
                           const std::string& stage, int gamesUntilBigGame,
                           const std::string& script = "", int frames = 90,
                           std::vector<nlohmann::json>* trace = nullptr) {
    const auto dir = scratchDir("overlay");
    striker::SaveData save;
    save.tutorialPassed = true;
    save.gamesPlayedUntilBigGame = gamesUntilBigGame;
    eng::dataFolder::set(dir.path());
    striker::Var::saveData = save;
    striker::SaveData::Save();
    eng::SaveWriter::instance().flush();  // the program reads the disk
    const nlohmann::json list = {
        {"levels", {{listName, {{{"name", level}, {"stages", {{{"name", stage}}}}}}}}}};
    std::ofstream(dir / "remote.json") << nlohmann::json{
        {"game_settings", {{"replaceLevelsWithRemote", true}, {"jsonLevelList", list.dump()}}}};
    std::string args = "--headless --frames " + std::to_string(frames) + " --data-dir " +
                       dir.path().string() + " --content-overlay " + kOverlay +
                       " --remote-config " + (dir / "remote.json").string() + " --dump-state " +
                       (dir / "dump.json").string() + " --trace " + (dir / "trace").string();
    if (!script.empty()) {
        std::ofstream(dir / "input.jsonl") << script;
        args += " --input " + (dir / "input.jsonl").string();
    }
    ProgramRun r = runStriker(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (trace)
        *trace = traceLines(readText(dir / "trace"));
    const std::string dump = readText(dir / "dump.json");
    return dump.empty() ? nlohmann::json() : nlohmann::json::parse(dump);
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

// The first striker stands in the goal area in front of the own goal: a straight full-power
// kick up the field rolls over the whole ground, goal areas included, into the empty goal.
TEST(ContentOverlay, AStraightFullPowerKickScoresOnTheOpenGoalStage) {
    std::string script = R"({"frame":100,"click":"MainMenu/startButton"})"
                         "\n"
                         R"({"frame":200,"pointer":"down","x":270,"y":400})"
                         "\n";
    for (int i = 1; i <= 10; ++i)
        script += R"({"frame":)" + std::to_string(200 + i) + R"(,"pointer":"move","x":270,"y":)" +
                  std::to_string(400 - 25 * i) + "}\n";
    script += R"({"frame":240,"pointer":"up","x":270,"y":150})"
              "\n";
    std::vector<nlohmann::json> trace;
    PlayFixture("basicLevels", "FixtureOpenGoal", "FixtureOpenGoal", 0, script, 450, &trace);
    std::vector<std::string> ends;
    for (const auto& l : trace) {
        if (l.value("event", "") == "endplay" && !l.value("ignored", false))
            ends.push_back(l["phase"]);
    }
    EXPECT_EQ(ends, std::vector<std::string>{"Goal"});
}

}  // namespace

namespace {

// The space key resets the play at once, but only in a development run.
TEST(DevReset, TheSpaceKeyReloadsThePlayOnlyWithDev) {
    const auto dir = scratchDir("space-reset");
    std::ofstream(dir / "input.jsonl") << R"({"frame":120,"key":"space"})"
                                       << "\n";
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev);
        ProgramRun r = runStriker(std::string("--headless --frames 260 --trace - --input ") +
                                  (dir / "input.jsonl").string() + (dev ? " --dev" : ""));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int loads = 0;
        for (const auto& l : traceLines(r.out))
            loads += l.value("event", "") == "scene" && l.value("name", "") == "Game" ? 1 : 0;
        EXPECT_EQ(loads, dev ? 2 : 1);
    }
}

}  // namespace
