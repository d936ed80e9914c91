/*
 * Runs the whole game from its main menu for a chosen number of frames and reads from the final
 * state dump whether the tutorial hand is visible. Each case picks the save to start from, whether
 * an opening pass is played, and the frame to stop at. The dump shows only the last moment, so the
 * frame count decides which stage of the play is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/core/save_file.h"
#include "game/core/var.h"
#include "striker_run.h"

namespace {

// A new player's first match (and the match that brings in arcs): once the menu has closed, the
// hand over the striker shows how to aim until the first release, and comes back for the striker
// who receives the opening pass.
struct Moment {
    const char* name;
    bool arcMatch;
    bool openingPull;
    int frames;
    bool handShown;
};

class TutorialHand : public ::testing::TestWithParam<Moment> {};

TEST_P(TutorialHand, ShowsWhileTheTutorialWaitsForAnAim) {
    const Moment m = GetParam();
    const scratch::Dir dir("tutorial-hand");
    std::filesystem::create_directories(dir / "data");
    // Without this save the data folder is empty and the game starts as for a new player. With it,
    // the first tutorial counts as passed and the match is the one that teaches arcs.
    if (m.arcMatch) {
        striker::SaveData save;
        save.match = striker::Var::ARC_TUTORIAL;
        save.tutorialPassed = true;
        // The temporary stream closes at the end of this statement, so the save is complete before
        // the program starts.
        std::ofstream(dir / "data" / "saveData.bin", std::ios::binary)
            << striker::saveFile::Encode(save);
    }
    {
        std::ofstream script(dir / "input.jsonl");
        script << R"({"frame":200,"click":"MainMenu/startButton"})"
                  "\n";
        // A pull down the screen, which sends the ball up the field to the teammate. The release
        // at frame 330 is what the frame counts of the cases are measured against.
        if (m.openingPull)
            script << R"({"frame":300,"pointer":"down","x":270,"y":400})"
                      "\n"
                   << R"({"frame":310,"pointer":"move","x":270,"y":200})"
                      "\n"
                   << R"({"frame":330,"pointer":"up","x":270,"y":200})"
                      "\n";
    }
    const ProgramRun r =
        runStriker("--headless --seed 3 --frames " + std::to_string(m.frames) + " --data-dir " +
                   (dir / "data").string() + " --input " + (dir / "input.jsonl").string() +
                   " --dump-state " + (dir / "dump.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto ui = nlohmann::json::parse(readText(dir / "dump.json"))["ui"];
    ASSERT_EQ(ui["current"], "InGameUI");
    const auto& widgets = ui["screens"]["InGameUI"]["widgets"];
    const auto hand = widgets.find("tutorialHand/finger/image");
    // A widget missing from the dump counts as hidden, and the test for end() must come first
    // because the iterator cannot be read otherwise.
    const bool shown = hand != widgets.end() && hand->value("active", false);
    EXPECT_EQ(shown, m.handShown);
    if (shown) {
        EXPECT_EQ((*hand)["sprite"], "tutorialHand");
    }
}

// With the release at frame 330, stopping at 340 or 400 looks while the pass is under way and the
// hand is gone; by 700 the teammate has the ball and the hand is back.
INSTANTIATE_TEST_SUITE_P(
    Striker, TutorialHand,
    ::testing::Values(Moment{"BeforeAnyTouch", false, false, 400, true},
                      Moment{"AfterTheFirstKick", false, true, 340, false},
                      Moment{"AfterTheOpeningPass", false, true, 700, true},
                      Moment{"ArcMatchAfterTheFirstKick", true, true, 400, false},
                      Moment{"ArcTutorial", true, true, 700, true}),
    [](const ::testing::TestParamInfo<Moment>& p) { return std::string(p.param.name); });

}  // namespace
