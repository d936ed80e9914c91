/*
 * Runs the game headless for a fixed number of frames and judges it from outside, by exit code,
 * trace events on stdout, error text and a JSON state dump. Each test works in its own scratch
 * directory, puts the input or settings file there before the run if it needs one, and removes the
 * directory as its last step. The exit code is asserted before any output is read, so a failed run
 * reports its error text instead of a parse error. That assertion leaves the test at once, which
 * skips the removal and keeps the directory for inspection.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../app/program.h"

namespace {

TEST(GameStart, LoadingSceneStartsTheServicesAndTheMatchWaitsInUi) {
    const auto dir = scratchDir("start");
    const auto data = dir / "data";
    ProgramRun r = runStriker("--headless --frames 150 --seed 3 --trace - --data-dir " +
                              data.string() + " --dump-state " + (dir / "dump.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> scenes;
    // -1 stands for "not seen", so a run that never enters Game fails the frame checks below.
    int uiPhaseFrame = -1, gameFrame = -1;
    bool levelStarted = false;
    for (const auto& l : traceLines(r.out)) {
        if (l["event"] == "scene") {
            scenes.push_back(l["name"]);
            if (l["name"] == "Game")
                gameFrame = l["frame"];
        }
        // A later UI phase event overwrites the frame, so the last one is what gets compared.
        if (l["event"] == "phase" && l["value"] == "UI")
            uiPhaseFrame = l["frame"];
        if (l["event"] == "analytics" && l["name"] == "trackLevelStarted" && l["level"] == 1)
            levelStarted = true;
    }
    // Comparing the whole list also catches a scene that is entered twice.
    EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Game"}));
    EXPECT_GT(gameFrame, 20);  // the bar waited for the services and the background load
    EXPECT_GE(uiPhaseFrame, gameFrame);
    EXPECT_TRUE(levelStarted);
    EXPECT_TRUE(std::filesystem::exists(data / "saveData.bin"));

    auto dump = nlohmann::json::parse(readText(dir / "dump.json"));
    EXPECT_EQ(dump["GameLogic"]["GamePhase"], "UI");
    EXPECT_EQ(dump["saveData"]["match"], 1);
    EXPECT_EQ(dump["Var"]["stage"], 0);
    EXPECT_EQ(dump["gameConfig"]["stage_attempts"], 3);
    EXPECT_GT(dump["GameLogic"]["GameTime"].get<double>(), 0.0);
    std::filesystem::remove_all(dir);
}

// The level-started event goes out once when the match is set up and once more when the
// player presses start, both with the saved match number.
TEST(GameStart, LevelStartedIsReportedAtMatchSetUpAndAtTheStartButton) {
    const auto dir = scratchDir("started");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program starts.
    std::ofstream(dir / "input.jsonl") << R"({"frame":200,"click":"MainMenu/startButton"})"
                                       << "\n";
    ProgramRun r =
        runStriker("--headless --frames 400 --seed 3 --trace - --data-dir " +
                   (dir / "data").string() + " --input " + (dir / "input.jsonl").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int beforeStart = 0, atStart = 0;
    for (const auto& l : traceLines(r.out)) {
        if (l["event"] != "analytics" || l["name"] != "trackLevelStarted")
            continue;
        EXPECT_EQ(l["level"], 1);
        // The conditional picks the counter to increment. Frame 200, the frame of the click,
        // already counts as atStart.
        ++(l["frame"].get<int>() < 200 ? beforeStart : atStart);
    }
    EXPECT_EQ(beforeStart, 1);
    EXPECT_EQ(atStart, 1);
    std::filesystem::remove_all(dir);
}

TEST(GameStart, RemoteSettingsInEffectShowInTheDump) {
    const auto dir = scratchDir("remote");
    std::ofstream(dir / "remote.json")
        << R"({"game_settings": {"stage_attempts": 6, "prize_kick_price": 0}})";
    ProgramRun r = runStriker("--headless --frames 100 --dump-state - --remote-config " +
                              (dir / "remote.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The dump shares stdout with other output, so parsing starts at the first brace. Without a
    // brace, substr throws and the test fails.
    auto dump = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(dump["gameConfig"]["stage_attempts"], 6);
    EXPECT_EQ(dump["gameConfig"]["prize_kick_price"], 3);  // 0 would grant a prize kick every time
    EXPECT_NE(r.err.find("prize_kick_price must be above 0"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
