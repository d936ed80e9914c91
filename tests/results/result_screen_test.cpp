// Whole plays through the real program on the fixture stages: each play ends on the result
// screen, the screen books the outcome into the progress record, and its buttons (or the timed
// reset after a failed play) lead to the next play.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "tests/app/program.h"

namespace {

const std::string kOverlay = STRIKER_FIXTURE_CONTENT;

// The first striker stands in front of the own goal, facing the empty opponent goal.
// A pull up the screen kicks the ball back into the own goal.
std::string ownGoal(int frame) {
    const int endY = 650;
    std::string s;
    s += R"({"frame":)" + std::to_string(frame) + R"(,"pointer":"down","x":270,"y":400})" + "\n";
    for (int i = 1; i <= 10; ++i) {
        s += R"({"frame":)" + std::to_string(frame + i) + R"(,"pointer":"move","x":270,"y":)" +
             std::to_string(400 + (endY - 400) * i / 10) + "}\n";
    }
    s += R"({"frame":)" + std::to_string(frame + 20) + R"(,"pointer":"up","x":270,"y":)" +
         std::to_string(endY) + "}\n";
    return s;
}

std::string click(int frame, const std::string& path) {
    return R"({"frame":)" + std::to_string(frame) + R"(,"click":")" + path + "\"}\n";
}

struct Played {
    std::vector<nlohmann::json> trace;
    nlohmann::json dump;
    std::string err;
};

// A returning player on a regular level of `stages` open-goal stages.
Played play(const std::string& script, int frames, int stages, int keys = 0) {
    const auto dir = scratchDir("results");
    striker::SaveData save;
    save.tutorialPassed = true;
    save.match = 1;
    save.keys = keys;
    eng::dataFolder::set(dir.path());
    striker::Var::saveData = save;
    striker::SaveData::Save();
    nlohmann::json stageList = nlohmann::json::array();
    for (int i = 0; i < stages; ++i)
        stageList.push_back({{"name", "FixtureOpenGoal"}});
    const nlohmann::json list = {
        {"levels", {{"basicLevels", {{{"name", "FixtureOpenGoal"}, {"stages", stageList}}}}}}};
    std::ofstream(dir / "remote.json") << nlohmann::json{
        {"game_settings", {{"replaceLevelsWithRemote", 1}, {"jsonLevelList", list.dump()}}}};
    std::ofstream(dir / "input.jsonl") << script;
    ProgramRun r = runStriker("--headless --seed 3 --trace - --frames " + std::to_string(frames) +
                              " --data-dir " + dir.path().string() + " --content-overlay " +
                              kOverlay + " --input " + (dir / "input.jsonl").string() +
                              " --remote-config " + (dir / "remote.json").string() +
                              " --dump-state " + (dir / "dump.json").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {traceLines(r.out), nlohmann::json::parse(readText(dir / "dump.json")), r.err};
}

std::vector<std::string> opened(const Played& r) {
    std::vector<std::string> names;
    for (const auto& l : r.trace) {
        if (l["event"] == "screen" && l.contains("open"))
            names.push_back(l["open"]);
    }
    return names;
}

// `plays` failed plays in a row: the start button, an own goal, the result screen.
std::string failedPlays(int plays) {
    std::string script;
    for (int i = 0; i < plays; ++i)
        script += click(100 + 500 * i, "MainMenu/startButton") + ownGoal(300 + 500 * i);
    return script;
}

int count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(ResultScreen, AFailedPlayIsTitledAndBooked) {
    const Played p = play(failedPlays(1), 420, 1);
    EXPECT_EQ(p.dump["ui"]["current"], "GameOverScreen");
    const auto& widgets = p.dump["ui"]["screens"]["GameOverScreen"]["widgets"];
    ASSERT_TRUE(widgets.contains("loseState/loseStateTitle")) << widgets.dump();
    EXPECT_EQ(widgets["loseState/loseStateTitle"]["text"], "OUT OF BOUNDS");
    EXPECT_FALSE(widgets.contains("continueButton"));
    EXPECT_FALSE(widgets.contains("winState/winStateTitle"));
    EXPECT_EQ(p.dump["saveData"]["difficultyDecrease"], 1);
}

// Each failed play adds one to the difficulty relief; the record is saved before the reload
// that starts the next attempt reads it back, so nothing is lost between plays.
TEST(ResultScreen, FailedPlaysLeadToTheNextAttemptAndKeepTheirRelief) {
    for (int plays : {1, 3}) {
        SCOPED_TRACE(plays);
        const Played p = play(failedPlays(plays), 100 + 500 * plays, 1);
        const std::vector<std::string> screens = opened(p);
        EXPECT_EQ(count(screens, "GameOverScreen"), plays);
        EXPECT_EQ(count(screens, "MainMenu"), plays + 1);
        EXPECT_EQ(p.dump["ui"]["current"], "MainMenu");
        EXPECT_EQ(p.dump["saveData"]["difficultyDecrease"], plays);
        EXPECT_EQ(p.dump["GameLogic"]["failedAttempts"], plays);
        EXPECT_EQ(p.dump["saveData"]["match"], 1);
    }
}

}  // namespace
