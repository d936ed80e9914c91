// The screens through the real program: clicks and the back key from input scripts.
#include <gtest/gtest.h>

#include <fstream>

#include "../app/program.h"
#include "../support/scratch.h"

namespace {

// Runs the built program without a window, feeds it scripted clicks and keys, and judges the run
// by its trace and its final state dump. A test writes a script of JSON lines keyed by frame, play
// runs it and returns this pair, and screenEvents reduces the trace to a list of opened and closed
// screens. Frame numbers in the scripts are tied to when scenes and screens come up, so a change
// in start-up or animation length can shift what a click lands on.
struct Played {
    std::vector<nlohmann::json> trace;
    nlohmann::json dump;
};

// Runs the game on `script` (JSON lines) for `frames` frames in a data folder of its own.
Played play(const std::string& script, int frames, const std::string& extra = "") {
    // The folder holds the script, the save data and the dump, so no progress carries over from
    // one run to another.
    scratch::Dir dir("screens-run");
    std::ofstream(dir / "input.jsonl") << script;
    // The seed is fixed so that runs can be compared by frame. A trace target of "-" sends the
    // events to standard output, which is parsed below, while the dump goes to a file.
    ProgramRun r = runStriker("--headless --seed 5 --frames " + std::to_string(frames) +
                              " --trace - --data-dir " + (dir / "data").string() + " --input " +
                              (dir / "input.jsonl").string() + " --dump-state " +
                              (dir / "dump.json").string() + " " + extra);
    // This is EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. The program's error output is shown on failure.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return {traceLines(r.out), nlohmann::json::parse(readText(dir / "dump.json"))};
}

// Keeps trace order and includes fromFrame itself. Passing 100 drops the main menu's own opening
// during start-up, so a test can list just what its script caused.
std::vector<std::string> screenEvents(const Played& p, long long fromFrame = 0) {
    std::vector<std::string> out;
    for (const auto& l : p.trace) {
        if (l["event"] != "screen" || l["frame"].get<long long>() < fromFrame)
            continue;
        out.push_back(l.contains("open") ? "open " + l["open"].get<std::string>()
                                         : "close " + l["close"].get<std::string>());
    }
    return out;
}

// The second click comes one frame after the first, and the screen list must still show a single
// change to the display.
TEST(ScreensProgram, TheStartButtonStartsThePlayOnTheInGameDisplay) {
    const Played p = play(R"({"frame":100,"click":"MainMenu/startButton"}
{"frame":101,"click":"MainMenu/startButton"}
)",
                          200);
    EXPECT_EQ(screenEvents(p),
              (std::vector<std::string>{"open MainMenu", "close MainMenu", "open InGameUI"}));
    EXPECT_EQ(p.dump["GameLogic"]["GamePhase"], "Aim");
    EXPECT_TRUE(p.dump["ui"]["screens"].contains("InGameUI"));
    EXPECT_EQ(p.dump["ui"]["current"], "InGameUI");
}

TEST(ScreensProgram, AStartPressedOnTheFirstFrameOfTheSceneWaitsForTheLevel) {
    // The game scene comes up at the end of frame 71; frame 72 is its first frame, before the
    // level's own start-up has run.
    const Played p = play(R"({"frame":72,"click":"MainMenu/startButton"}
)",
                          200);
    // Stays at -1 if the game scene never came up, which then fails the check on frame 71.
    long long sceneFrame = -1;
    for (const auto& l : p.trace) {
        if (l["event"] == "scene" && l["name"] == "Game")
            sceneFrame = l["frame"].get<long long>();
    }
    ASSERT_EQ(sceneFrame, 71) << "the click no longer lands on the scene's first frame";
    // An early press is neither lost nor harmful: the events match those of a press made later,
    // and play still reaches the aiming phase.
    EXPECT_EQ(screenEvents(p),
              (std::vector<std::string>{"open MainMenu", "close MainMenu", "open InGameUI"}));
    EXPECT_EQ(p.dump["GameLogic"]["GamePhase"], "Aim");
    EXPECT_EQ(p.dump["ui"]["current"], "InGameUI");
}

TEST(ScreensProgram, TheBackKeyGoesToTheNewestScreenAndPlayIgnoresIt) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> after;  // screen events from frame 100 on
    };
    const Case cases[] = {
        {"exit screen opens and closes",
         R"({"frame":100,"key":"back"}
{"frame":140,"key":"back"}
)",
         {"open ExitScreen", "close ExitScreen"}},
        {"in play",
         R"({"frame":100,"click":"MainMenu/startButton"}
{"frame":160,"key":"back"}
)",
         {"close MainMenu", "open InGameUI"}},
    };
    // In the second case the back key at frame 160 must add nothing to the list, so an exit screen
    // opened during play would fail the comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played p = play(c.script, 220);
        EXPECT_EQ(screenEvents(p, 100), c.after);
    }
}

TEST(ScreensProgram, QuittingFromTheExitScreenEndsTheRun) {
    const Played p = play(R"({"frame":100,"key":"back"}
{"frame":140,"click":"ExitScreen/yesButton"}
)",
                          1000);
    // The run is allowed 1000 frames and the click comes at 140, so ending below 200 shows that
    // the button stopped it and not the frame limit.
    EXPECT_LT(p.dump["engine"]["frames"].get<long long>(), 200);
}

TEST(ScreensProgram, TheDebugMenuIsThereOnlyInDevelopmentRuns) {
    const std::string script = R"({"frame":100,"click":"GameUI/debugButton"}
{"frame":130,"click":"DebugMenu/AddCash"}
{"frame":131,"click":"DebugMenu/AddCash"}
{"frame":150,"click":"DebugMenu/CloseDebugMenu"}
)";
    // Without the development flag the same clicks find no debug button. The run still exits with
    // code 0, opens no screen and earns no coins.
    const Played shipped = play(script, 220);
    EXPECT_EQ(screenEvents(shipped, 100), std::vector<std::string>{});
    EXPECT_EQ(shipped.dump["saveData"]["coins"], 0);
    EXPECT_FALSE(shipped.dump["ui"].contains("debugButton"));

    const Played dev = play(script, 220, "--dev");
    // The debug menu opens before the main menu closes, and on leaving it closes before the main
    // menu returns.
    EXPECT_EQ(screenEvents(dev, 100),
              (std::vector<std::string>{"open DebugMenu", "close MainMenu", "close DebugMenu",
                                        "open MainMenu"}));
    EXPECT_EQ(dev.dump["saveData"]["coins"], 2000);  // the counter entry may be pressed again
}

TEST(ScreensProgram, TheCoinCounterStandsOverTheMenuAndStepsAsideInPlay) {
    // One press earns 1000 coins, then the jump to the next level brings the main menu up again.
    // The in-play case waits until frame 320 before it presses start there.
    const std::string earn = R"({"frame":100,"click":"GameUI/debugButton"}
{"frame":130,"click":"DebugMenu/AddCash"}
{"frame":160,"click":"DebugMenu/NextLevel"}
)";
    struct Case {
        const char* name;
        std::string script;
        bool shown;
    };
    for (const Case& c : {Case{"main menu", earn, true},
                          Case{"in play",
                               earn + R"({"frame":320,"click":"MainMenu/startButton"})"
                                      "\n",
                               false}}) {
        SCOPED_TRACE(c.name);
        const Played p = play(c.script, 400, "--dev");
        ASSERT_TRUE(p.dump["ui"].contains("currency"));
        EXPECT_EQ(p.dump["ui"]["currency"]["active"], c.shown);
        // The text is checked in both cases: in play the counter is inactive but still holds the
        // right amount.
        EXPECT_EQ(p.dump["ui"]["currency"]["text"], "1000");
    }
}

}  // namespace
