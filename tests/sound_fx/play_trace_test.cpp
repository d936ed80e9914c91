// The real program: a headless play's trace holds the sounds of what happened, in order, and the
// sound switch stored in the settings keeps a whole play silent.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/app/program.h"

namespace {

// From the main menu into a play: press, pull back, release (a kick).
std::vector<std::string> PlaySounds(bool soundStored, bool soundOn) {
    const auto dir = scratchDir("sound-play");
    if (soundStored) {
        std::ofstream(dir / "settings.json")
            << nlohmann::json{{"SoundEnabled", soundOn ? 1 : 0}, {"AudioEnabled", soundOn ? 1 : 0}};
    }
    {
        std::ofstream input(dir / "input.jsonl");
        input << R"({"frame": 90, "click": "MainMenu/startButton"})"
              << "\n"
              << R"({"frame": 300, "pointer": "down", "x": 270, "y": 500})"
              << "\n"
              << R"({"frame": 305, "pointer": "move", "x": 270, "y": 420})"
              << "\n"
              << R"({"frame": 315, "pointer": "move", "x": 270, "y": 300})"
              << "\n"
              << R"({"frame": 330, "pointer": "up", "x": 270, "y": 300})"
              << "\n";
    }
    const ProgramRun r =
        runStriker("--headless --frames 400 --trace - --data-dir " + dir.path().string() +
                   " --input " + (dir / "input.jsonl").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> clips;
    for (const auto& line : traceLines(r.out)) {
        if (line["event"] == "sound")
            clips.push_back(line["clip"]);
    }
    return clips;
}

TEST(SoundPlay, TheTraceHoldsTheSoundsOfThePlayInOrder) {
    const std::vector<std::string> clips = PlaySounds(false, true);
    // The crowd from the scene's start, the slow-down of the press, the rising tension of the pull,
    // the kick of the release.
    const std::vector<std::string> expected = {"ambient", "timeSlowDown", "tension", "kick"};
    std::size_t next = 0;
    for (const std::string& c : clips) {
        if (next < expected.size() && c == expected[next])
            ++next;
    }
    EXPECT_EQ(next, expected.size()) << nlohmann::json(clips).dump();
}

TEST(SoundPlay, AStoredSoundSwitchOffKeepsThePlaySilent) {
    EXPECT_TRUE(PlaySounds(true, false).empty());
    EXPECT_FALSE(PlaySounds(true, true).empty());
}

}  // namespace
