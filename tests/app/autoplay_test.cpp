#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <vector>

#include "program.h"

namespace {

int count(const std::vector<nlohmann::json>& lines, const std::string& event,
          const std::string& key, const nlohmann::json& value) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const nlohmann::json& l) {
        return l.value("event", "") == event && l.contains(key) && l[key] == value;
    }));
}

// From a fresh data folder the built-in player gets past the main menu, kicks, and reaches a
// second play, acting only through the input a person gives.
TEST(AutoPlayer, GetsPastTheMenuKicksAndPlaysOn) {
    const ProgramRun r = runStriker("--headless --frames 1500 --autoplay --seed 7 --trace -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = traceLines(r.out);
    EXPECT_GE(count(lines, "shot", "kicked", true), 1);
    EXPECT_GE(count(lines, "scene", "name", "Game"), 2);
}

// From a fresh record the player wins the tutorial and the first match with nearly every seed
// (it did with 8 of 8 when measured); runs go three at a time.
TEST(AutoPlayer, WinsTheTutorialAndTheFirstMatch) {
    const int seeds = 6;
    std::vector<std::future<ProgramRun>> runs;
    std::vector<ProgramRun> done;
    for (int seed = 1; seed <= seeds; ++seed) {
        runs.push_back(std::async(std::launch::async, [seed] {
            return runStriker("--headless --frames 5000 --autoplay --ads none --trace - --seed " +
                              std::to_string(seed));
        }));
        if (runs.size() == 3 || seed == seeds) {
            for (auto& r : runs)
                done.push_back(r.get());
            runs.clear();
        }
    }
    int won = 0;
    for (const ProgramRun& r : done) {
        ASSERT_EQ(r.exitCode, 0) << r.err;
        won += count(traceLines(r.out), "analytics", "name", "trackLevelCompleted") >= 2;
    }
    EXPECT_GE(won, seeds - 1);
}

// The player's own generator leaves the game's draws alone and repeats itself for one seed.
TEST(AutoPlayer, SameSeedPlaysTheSameGame) {
    const std::string args =
        "--headless --frames 900 --autoplay --autoplay-skill 0.3 --seed 3 "
        "--trace -";
    const ProgramRun a = runStriker(args);
    const ProgramRun b = runStriker(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

}  // namespace
