#pragma once
// Plays through the real program on the fixture stages from a crafted save and remote settings,
// with an input script of start-button clicks, kicks and other clicks.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"
#include "engine/platform/save_writer.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "tests/app/program.h"

namespace results {

inline const std::string kOverlay = STRIKER_FIXTURE_CONTENT;

// The first striker stands in front of the own goal, facing the opponent goal. A pull up the
// screen kicks the ball back into the own goal: a failed play.
inline std::string ownGoal(int frame) {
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

// A pull down the screen: the striker kicks the ball straight up the field (into the empty
// goal of the open-goal stages).
inline std::string shot(int frame) {
    std::string s;
    s += R"({"frame":)" + std::to_string(frame) + R"(,"pointer":"down","x":270,"y":500})" + "\n";
    for (int i = 1; i <= 10; ++i) {
        s += R"({"frame":)" + std::to_string(frame + i) + R"(,"pointer":"move","x":270,"y":)" +
             std::to_string(500 - 30 * i) + "}\n";
    }
    s += R"({"frame":)" + std::to_string(frame + 20) + R"(,"pointer":"up","x":270,"y":200})" + "\n";
    return s;
}

inline std::string click(int frame, const std::string& path) {
    return R"({"frame":)" + std::to_string(frame) + R"(,"click":")" + path + "\"}\n";
}

struct Played {
    std::vector<nlohmann::json> trace;
    nlohmann::json dump;
    std::string err;
};

struct Start {
    striker::SaveData save;
    // The level list: a list name of the remote level list, its level and its stages.
    std::string list = "basicLevels";
    std::string level = "FixtureOpenGoal";
    std::vector<std::string> stages = {"FixtureOpenGoal"};
    // How many times the level stands in the list (a later match plays it too).
    int repeat = 1;
    nlohmann::json settings = nlohmann::json::object();
    std::string ads = "grant";
};

inline Played play(const Start& setup, const std::string& script, int frames) {
    const auto dir = scratchDir("results");
    eng::dataFolder::set(dir.path());
    striker::Var::saveData = setup.save;
    striker::SaveData::Save();
    eng::SaveWriter::instance().flush();  // the program reads the disk
    nlohmann::json stageList = nlohmann::json::array();
    for (const std::string& stage : setup.stages)
        stageList.push_back({{"name", stage}});
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 0; i < setup.repeat; ++i)
        entries.push_back({{"name", setup.level}, {"stages", stageList}});
    const nlohmann::json list = {{"levels", {{setup.list, entries}}}};
    nlohmann::json settings = setup.settings;
    settings["replaceLevelsWithRemote"] = 1;
    settings["jsonLevelList"] = list.dump();
    std::ofstream(dir / "remote.json") << nlohmann::json{{"game_settings", settings}};
    std::ofstream(dir / "input.jsonl") << script;
    ProgramRun r = runStriker(
        "--headless --seed 3 --trace - --frames " + std::to_string(frames) + " --ads " + setup.ads +
        " --data-dir " + dir.path().string() + " --content-overlay " + kOverlay + " --input " +
        (dir / "input.jsonl").string() + " --remote-config " + (dir / "remote.json").string() +
        " --dump-state " + (dir / "dump.json").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {traceLines(r.out), nlohmann::json::parse(readText(dir / "dump.json")), r.err};
}

// Names of the screens opened, in order.
inline std::vector<std::string> opened(const Played& r) {
    std::vector<std::string> names;
    for (const auto& l : r.trace) {
        if (l["event"] == "screen" && l.contains("open"))
            names.push_back(l["open"]);
    }
    return names;
}

}  // namespace results
