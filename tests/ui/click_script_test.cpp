/*
 * Runs the real program headless on the UiDemo scene with a scripted input file, then judges it by
 * the trace it prints to standard output. The script clicks widgets in two ways, by object path
 * and by pointer position, and both must end in the same kind of click event. It also holds a path
 * that matches no object and a press on empty space, neither of which may count as a click.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../app/program.h"

namespace {

// Keeps the trace's order, which the checks below rely on. A line without an "event" key counts as
// an empty name and is passed over instead of throwing.
std::vector<nlohmann::json> events(const std::string& out, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : traceLines(out)) {
        if (line.value("event", "") == name)
            found.push_back(line);
    }
    return found;
}

// The fixture panel on the default 540 x 960 window: the button's centre is at (270, 590) and
// the toggle's at (270, 350).
TEST(UiClickScript, ScriptedAndPointerClicksReachTheFixtureWidgets) {
    const auto dir = scratchDir("ui-clicks");
    const auto script = dir / "input.jsonl";
    // One JSON object per line. The unnamed stream closes at the end of this statement, so the
    // file is complete before the program starts. The first pointer press moves from (270, 590) to
    // (272, 585) before release and must still count as a click.
    std::ofstream(script) << R"({"frame": 2, "click": "UiDemo/okButton"})"
                             "\n"
                          << R"({"frame": 4, "pointer": "down", "x": 270, "y": 590})"
                             "\n"
                          << R"({"frame": 5, "pointer": "up", "x": 272, "y": 585})"
                             "\n"
                          << R"({"frame": 7, "click": "UiCanvas/UiDemo/soundToggle"})"
                             "\n"
                          << R"({"frame": 8, "click": "UiDemo/missing"})"
                             "\n"
                          << R"({"frame": 9, "pointer": "down", "x": 270, "y": 350})"
                             "\n"
                          << R"({"frame": 10, "pointer": "up", "x": 270, "y": 350})"
                             "\n"
                          << R"({"frame": 11, "pointer": "down", "x": 20, "y": 20})"
                             "\n"
                          << R"({"frame": 12, "pointer": "up", "x": 20, "y": 20})"
                             "\n";
    ProgramRun r =
        runStriker("--headless --frames 15 --scene UiDemo --trace - --input " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const auto clicks = events(r.out, "click");
    // Two path clicks and two pointer clicks; the missing object and the press at (20, 20) add
    // none. The later loop indexes a table of four, so the count must hold first.
    ASSERT_EQ(clicks.size(), 4u) << r.out;
    // The script may leave out the canvas, but the trace reports the full path.
    const char* expected[][2] = {{"UiCanvas/UiDemo/okButton", "script"},
                                 {"UiCanvas/UiDemo/okButton", "pointer"},
                                 {"UiCanvas/UiDemo/soundToggle", "script"},
                                 {"UiCanvas/UiDemo/soundToggle", "pointer"}};
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_EQ(clicks[i]["target"], expected[i][0]);
        EXPECT_EQ(clicks[i]["via"], expected[i][1]);
    }
    EXPECT_LT(clicks[0]["frame"].get<int>(), clicks[1]["frame"].get<int>());

    bool unknownLogged = false;
    for (const nlohmann::json& log : events(r.out, "log"))
        unknownLogged =
            unknownLogged || log.value("text", "").find("click 'UiDemo/missing': no such object") !=
                                 std::string::npos;
    EXPECT_TRUE(unknownLogged) << r.out;
    std::filesystem::remove_all(dir);
}

}  // namespace
