// The stage-skip offer of a big game through the real program: it comes once the stage has
// failed `stage_attempts` times before this play, holds the play on the result screen, and a
// skip bought on the last stage wins the match.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "program_play.h"

namespace {

using namespace results;

Start bigGame(int stageAttempts, int stages, const std::string& ads = "grant") {
    Start s;
    s.save.tutorialPassed = true;
    s.save.match = 3;
    s.save.passedLevels = 5;
    s.save.coins = 7;
    s.save.gamesPlayedUntilBigGame = 99;
    s.list = "bigGameLevels";
    s.level = "FixtureShortClock";
    s.stages.assign(static_cast<std::size_t>(stages), "FixtureEmpty");
    s.settings = {{"stage_attempts", stageAttempts}};
    s.ads = ads;
    return s;
}

// `plays` failed plays, 500 frames apart; the result of the last opens near frame 360 + 500 n.
std::string failedPlays(int plays) {
    std::string script;
    for (int i = 0; i < plays; ++i)
        script += click(100 + 500 * i, "MainMenu/startButton") + ownGoal(300 + 500 * i);
    return script;
}

int count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

bool hasWidget(const Played& p, const std::string& path) {
    const auto& screens = p.dump["ui"]["screens"];
    return screens.contains("GameOverScreen") &&
           screens["GameOverScreen"]["widgets"].contains(path);
}

TEST(SkipStage, TheOfferComesAfterTheConfiguredFailures) {
    struct Case {
        const char* name;
        Start start;
        std::string script;
        int frames;
        std::function<void(const Played&)> check;
    };
    const int fourth = 360 + 500 * 3;
    const Case cases[] = {
        {"three failures go on by themselves, the fourth waits", bigGame(3, 2), failedPlays(4),
         fourth + 400,
         [](const Played& p) {
             EXPECT_EQ(count(opened(p), "MainMenu"), 4);
             EXPECT_EQ(p.dump["ui"]["current"], "GameOverScreen");
             EXPECT_TRUE(hasWidget(p, "skipStageButton"));
             EXPECT_TRUE(hasWidget(p, "noThanks"));
             EXPECT_EQ(p.dump["GameLogic"]["failedAttempts"], 4);
         }},
        {"no thanks: the next attempt", bigGame(3, 2),
         failedPlays(4) + click(fourth + 100, "GameOverScreen/noThanks"), fourth + 400,
         [](const Played& p) {
             EXPECT_EQ(count(opened(p), "MainMenu"), 5);
             EXPECT_EQ(p.dump["ui"]["current"], "MainMenu");
             EXPECT_EQ(p.dump["Var"]["stage"], 0);
         }},
        {"skipped: the next stage", bigGame(0, 2),
         failedPlays(1) + click(450, "GameOverScreen/skipStageButton"), 800,
         [](const Played& p) {
             EXPECT_EQ(p.dump["ui"]["current"], "MainMenu");
             EXPECT_EQ(p.dump["Var"]["stage"], 1);
             EXPECT_EQ(p.dump["GameLogic"]["score"], 1);
             EXPECT_EQ(p.dump["GameLogic"]["failedAttempts"], 0);
         }},
        {"the advertisement gives nothing: the next attempt", bigGame(0, 2, "decline"),
         failedPlays(1) + click(450, "GameOverScreen/skipStageButton"), 800,
         [](const Played& p) {
             EXPECT_EQ(p.dump["ui"]["current"], "MainMenu");
             EXPECT_EQ(p.dump["Var"]["stage"], 0);
             EXPECT_EQ(p.dump["GameLogic"]["score"], 0);
         }},
        // The last stage skipped wins the match: its coins are paid at once, the result shows
        // the win without a reward, the winners line up and the round of big games wraps.
        // Taken at once, before the failed play's timed reset would have come.
        {"the last stage skipped", bigGame(1, 1),
         failedPlays(2) + click(880, "GameOverScreen/skipStageButton"), 1100,
         [](const Played& p) {
             EXPECT_EQ(p.dump["ui"]["current"], "GameOverScreen");
             const auto& widgets = p.dump["ui"]["screens"]["GameOverScreen"]["widgets"];
             EXPECT_EQ(widgets["winState/winStateTitle"]["text"], "YOU WIN!");
             EXPECT_FALSE(widgets.contains("rewardObject"));
             EXPECT_EQ(p.dump["saveData"]["coins"], 7 + 25);
             EXPECT_EQ(p.dump["saveData"]["bigGame"], 0);
             EXPECT_EQ(p.dump["saveData"]["bigGameLoop"], 1);
             EXPECT_EQ(p.dump["saveData"]["gamesPlayedUntilBigGame"], 0);
             int winners = 0;
             for (const auto& c : p.dump["field"]["characters"])
                 winners += c["kind"] == "winner" ? 1 : 0;
             EXPECT_GT(winners, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played p = play(c.start, c.script, c.frames);
        c.check(p);
    }
}

}  // namespace
