// Whole plays through the real program on the fixture stages: each play ends on the result
// screen, the screen books the outcome into the progress record, and its buttons (or the timed
// reset after a failed play) lead to the next play.
#include <gtest/gtest.h>

#include <algorithm>

#include "program_play.h"

namespace {

using namespace results;

// A returning player on a regular level of one open-goal stage.
Start regular() {
    Start s;
    s.save.tutorialPassed = true;
    s.save.match = 1;
    return s;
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
    const Played p = play(regular(), failedPlays(1), 420);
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
        const Played p = play(regular(), failedPlays(plays), 100 + 500 * plays);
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
