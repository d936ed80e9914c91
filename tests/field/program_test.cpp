// The field objects in the real program, on the fixture stage with a static and a moving block.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/data_folder.h"
#include "engine/platform/save_writer.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "tests/app/program.h"

namespace {

// Plays the fixture level "FixtureBlocks" for a returning player; `touch` puts a finger down
// (which starts the play) at that frame, or never when negative.
nlohmann::json PlayBlocks(int frames, int touch) {
    const auto dir = scratchDir("field-program");
    striker::SaveData save;
    save.tutorialPassed = true;
    // The data folder has to be set before Save(), so that the save lands in the scratch folder
    // the program is later pointed at.
    eng::dataFolder::set(dir.path());
    striker::Var::saveData = save;
    striker::SaveData::Save();
    eng::SaveWriter::instance().flush();  // the program reads the disk
    // The level list travels as a string inside the remote config, so it is dumped to text once
    // here and escaped again with the outer object.
    const nlohmann::json list = {
        {"levels",
         {{"basicLevels",
           {{{"name", "FixtureBlocks"}, {"stages", {{{"name", "FixtureBlocks"}}}}}}}}}};
    std::ofstream(dir / "remote.json") << nlohmann::json{
        {"game_settings", {{"replaceLevelsWithRemote", 1}, {"jsonLevelList", list.dump()}}}};
    {
        // The block closes the file, and so writes out its buffer, before the program starts and
        // reads it.
        std::ofstream input(dir / "input.jsonl");
        input << R"({"frame": 90, "click": "MainMenu/startButton"})"
              << "\n";
        if (touch >= 0)
            input << nlohmann::json{{"frame", touch}, {"pointer", "down"}, {"x", 270}, {"y", 400}}
                  << "\n";
    }
    ProgramRun r =
        runStriker("--headless --frames " + std::to_string(frames) + " --dump-state - --data-dir " +
                   dir.path().string() + " --content-overlay " + STRIKER_FIXTURE_CONTENT +
                   " --remote-config " + (dir / "remote.json").string() + " --input " +
                   (dir / "input.jsonl").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Any output before the first brace is skipped. Without a brace the result is null, which the
    // callers' first checks catch.
    const auto start = r.out.find('{');
    return start == std::string::npos ? nlohmann::json()
                                      : nlohmann::json::parse(r.out.substr(start));
}

// Gives a null value when the dump lists no obstacle named Mover1.
nlohmann::json Mover(const nlohmann::json& dump) {
    for (const auto& o : dump["field"]["obstacles"]) {
        if (o["name"] == "Mover1")
            return o;
    }
    return nullptr;
}

TEST(FieldProgram, TheMovingBlockTravelsOnlyOnceThePlayHasStarted) {
    // Both runs last 200 frames and differ only in the touch, which comes 10 frames after the
    // click on the start button.
    const nlohmann::json waiting = PlayBlocks(200, -1);
    const nlohmann::json playing = PlayBlocks(200, 100);
    ASSERT_EQ(waiting["level"]["name"], "FixtureBlocks") << waiting.dump();
    const nlohmann::json still = Mover(waiting);
    const nlohmann::json moved = Mover(playing);
    ASSERT_FALSE(still.is_null()) << waiting["field"].dump();
    ASSERT_FALSE(moved.is_null());
    EXPECT_EQ(still["position"], nlohmann::json::array({0.0, 0.0, 11.0}));
    // isMoving is true even for the block that has not left its place, so it does not tell whether
    // the play has started.
    EXPECT_EQ(still["isMoving"], true);
    // The block travels along x alone: x must have changed, while z stays exactly 11.
    EXPECT_NE(moved["position"][0], 0.0);
    EXPECT_EQ(moved["position"][2], 11.0);
    EXPECT_EQ(playing["field"]["backCollider"], false);
    EXPECT_TRUE(playing["field"]["target"].is_null());
}

}  // namespace
