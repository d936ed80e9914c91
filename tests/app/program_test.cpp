/*
 * Each test starts the real program through runStriker and judges it from outside, by its exit
 * code, its error text, its trace or its state dump. Where the output is a trace, traceLines turns
 * it into one JSON object per line for the checks to search. Most runs point the program at the
 * small fixture content through the environment. The tests share no files, because a run gets a
 * fresh data folder unless it names one. Bad options, scripts and content are all expected to end
 * with exit code 2.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/save_file.h"
#include "program.h"

namespace {

const std::string kData = STRIKER_TEST_DATA;

TEST(StrikerProgram, BadCommandLinesExitWithTwoAndSayWhy) {
    struct Case {
        std::string args;
        std::string message;
    };
    // A message only has to appear somewhere in the error text. The last two rows carry --frames
    // 1, which keeps the run short should the bad scene or path ever be accepted.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless --frames", "--frames needs a value"},
        {"--headless --frames ten", "--frames needs a whole number"},
        {"--headless --autoplay-skill 1.5", "--autoplay-skill needs a number from 0 to 1"},
        {"--headless --seed -4", "--seed needs a whole number"},
        {"--headless --window 12by7", "--window needs a size like 540x960"},
        {"--headless --max-fps -1", "--max-fps needs frames per second"},
        {"--headless --max-fps 60fps", "--max-fps needs frames per second"},
        {"--headless --msaa 3", "--msaa needs 0, 1, 2, 4 or 8 samples"},
        {"--headless --smooth-edges maybe", "--smooth-edges needs on or off"},
        {"--headless --ads sometimes", "--ads must be grant, decline or none"},
        {"--headless --input /no/such/file.jsonl", "--input: no such file"},
        {"--headless --remote-config /no/such.json", "--remote-config: no such file"},
        {"--headless --scene NoSuchScene --frames 1", "cannot load the scene 'NoSuchScene'"},
        {"--headless --trace /no/such/dir/trace.jsonl --frames 1", "cannot write the trace file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ProgramRun r = runStriker(c.args, kFixtureContent);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(StrikerProgram, MalformedScriptLinesAreReportedWithTheirLine) {
    const auto dir = scratchDir("script");
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"not json", ":2: not a JSON object"},
        {R"({"pointer": "down", "x": 1, "y": 2})", ":2: needs \"frame\""},
        {R"({"frame": 1, "pointer": "tap", "x": 1, "y": 2})", "\"pointer\" must be"},
        {R"({"frame": 1, "pointer": "down"})", "needs numbers \"x\" and \"y\""},
        {R"({"frame": 1, "key": "enter"})", "\"key\" must be \"back\" or \"space\""},
        {R"({"frame": 1, "click": "A/b", "key": "back"})", "exactly one of"},
        {R"({"frame": -3, "key": "back"})", "needs \"frame\""},
        {R"({"frame": 1, "jump": true})", "unknown entry \"jump\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto file = dir / "script.jsonl";
        std::ofstream(file) << R"({"frame": 0, "key": "space"})"
                            << "\n"
                            << c.line << "\n";
        ProgramRun r =
            runStriker("--headless --frames 1 --input " + file.string(), kFixtureContent);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(StrikerProgram, HeadlessRunOfAContentSceneIsTraced) {
    ProgramRun r =
        runStriker("--headless --frames 40 --seed 7 --trace - --input " + kData + "/taps.jsonl",
                   kFixtureContent);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = traceLines(r.out);
    ASSERT_FALSE(lines.empty());
    auto scene = std::find_if(lines.begin(), lines.end(),
                              [](const auto& l) { return l["event"] == "scene"; });
    ASSERT_NE(scene, lines.end());
    // Compares the whole object, so an extra key in the scene event fails as well as a wrong
    // value.
    EXPECT_EQ(*scene, (nlohmann::json{{"frame", 0}, {"event", "scene"}, {"name", "Probe"}}));
    std::vector<nlohmann::json> pointer;
    int positions = 0;
    for (const auto& l : lines) {
        // Only Walker's pointer lines are kept, so those of another probe in the scene would not
        // upset the count of two.
        if (l["event"] == "probe" && l.contains("pointer") && l["name"] == "Walker")
            pointer.push_back(l);
        if (l["event"] == "probe" && l.contains("pos"))
            ++positions;
    }
    ASSERT_EQ(pointer.size(), 2u);
    EXPECT_EQ(pointer[0]["frame"], 3);
    EXPECT_EQ(pointer[0]["pointer"], "down");
    EXPECT_EQ(pointer[0]["x"], 100.0);
    EXPECT_EQ(pointer[1]["frame"], 8);
    EXPECT_EQ(pointer[1]["x"], 130.0);
    EXPECT_EQ(positions, 2);  // every 20 frames over 40 frames
}

TEST(StrikerProgram, SameSeedAndInputGiveTheSameTrace) {
    // Ends in "--seed " so that each run below only appends its number.
    const std::string args =
        "--headless --frames 120 --trace - --input " + kData + "/taps.jsonl --seed ";
    ProgramRun a = runStriker(args + "11", kFixtureContent);
    ProgramRun b = runStriker(args + "11", kFixtureContent);
    ProgramRun c = runStriker(args + "12", kFixtureContent);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // Two empty traces would also be equal, so the comparison needs some output to mean anything.
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(a.out, b.out);
    // Shows that the seed reaches the trace; without this, a program that ignored its seed would
    // pass.
    EXPECT_NE(a.out, c.out);
}

TEST(StrikerProgram, ContentErrorsReachTheTraceAndStopTheRun) {
    ProgramRun r = runStriker("--headless --frames 5 --scene Broken --trace -", kFixtureContent);
    EXPECT_EQ(r.exitCode, 2);
    bool logged = false;
    for (const auto& l : traceLines(r.out)) {
        // The order of the tests matters: level and text are read only once the event is known to
        // be a log line, since indexing a const JSON object requires the key to be there.
        if (l["event"] == "log" && l["level"] == "error" &&
            l["text"].get<std::string>().find("DoesNotExist") != std::string::npos) {
            logged = true;
        }
    }
    EXPECT_TRUE(logged) << r.out;
}

TEST(StrikerProgram, ABrokenGameSceneStopsTheRunFromTheLoadingScene) {
    // No --scene is given, so the failure comes from a scene change during the run and not from
    // the command line. The 600 frames leave time to get there.
    ProgramRun r = runStriker("--headless --frames 600 --trace -",
                              "STRIKER_CONTENT=" + kData + "/broken_game");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot load the scene 'Game'"), std::string::npos) << r.err;
}

TEST(StrikerProgram, ASkinKeyThatIsNotUtf8IsDumpedReplacedAndSavedAsItWas) {
    const auto dir = scratchDir("utf8");
    std::filesystem::create_directories(dir / "data");
    striker::SaveData save;
    // The byte 0xff cannot occur in valid UTF-8. JSON output has to show U+FFFD in its place, the
    // bytes ef bf bd, while the saved file must keep the original byte.
    save.selectedHatSkin = "Crown\xff";
    save.unlockedHats = {"SuperBasic", "Crown\xff"};
    std::ofstream(dir / "data" / "saveData.bin", std::ios::binary)
        << striker::saveFile::Encode(save);
    ProgramRun r =
        runStriker("--headless --frames 150 --dump-state - --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Skips whatever is printed before the first brace, as this run may write other text to the
    // same output.
    auto dump = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(dump["saveData"]["selectedHatSkin"], "Crown\xef\xbf\xbd");
    // Read after the run from the same folder, so a save that stored the replaced text would show
    // up here.
    auto stored = striker::saveFile::Decode(readText(dir / "data" / "saveData.bin"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->selectedHatSkin, "Crown\xff");

    // The save_dump tool is expected in the same folder as the program's binary.
    const auto saveDump = std::filesystem::path(STRIKER_BINARY).parent_path() / "save_dump";
    EXPECT_EQ(std::system((saveDump.string() + " " + (dir / "data" / "saveData.bin").string() +
                           " > " + (dir / "printed").string())
                              .c_str()),
              0);
    EXPECT_NE(readText(dir / "printed").find("Crown\xef\xbf\xbd"), std::string::npos);
}

TEST(StrikerProgram, StateDumpIsOneJsonObject) {
    ProgramRun r = runStriker("--headless --frames 3 --dump-state -", kFixtureContent);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The whole output is parsed with nothing cut off, so any stray text around the dump makes the
    // parse throw and fails the test.
    auto dump = nlohmann::json::parse(r.out);
    EXPECT_EQ(dump["engine"]["frames"], 3);
    EXPECT_EQ(dump["engine"]["scene"], "Probe");
}

}  // namespace
