// Whole matches through the real program with real kicks on the open-goal fixture stage: a
// regular match of two goals and a big game won on a goal, each result screen on the way.
#include <gtest/gtest.h>

#include "program_play.h"

namespace {

using namespace results;

const nlohmann::json& widgets(const Played& p) {
    return p.dump["ui"]["screens"]["GameOverScreen"]["widgets"];
}

int screens(const Played& p, const std::string& name) {
    int n = 0;
    for (const std::string& s : opened(p))
        n += s == name ? 1 : 0;
    return n;
}

TEST(WholeMatch, TwoGoalsWinARegularMatch) {
    Start start;
    start.save.tutorialPassed = true;
    start.save.match = 1;
    start.save.passedLevels = 3;
    start.save.coins = 5;
    start.stages = {"FixtureOpenGoal", "FixtureOpenGoal"};
    // The first goal's result, its continue button, the next play and its goal.
    const std::string script = click(100, "MainMenu/startButton") + shot(300) +
                               click(760, "GameOverScreen/continueButton") +
                               click(900, "MainMenu/startButton") + shot(1100);
    const Played first = play(start, script, 740);
    ASSERT_EQ(first.dump["ui"]["current"], "GameOverScreen") << first.err;
    EXPECT_EQ(widgets(first)["winState/winStateTitle"]["text"], "GOAL!");
    EXPECT_EQ(widgets(first)["rewardObject/currencyText"]["text"], "+10");
    EXPECT_EQ(first.dump["saveData"]["coins"], 5 + 10);
    EXPECT_EQ(first.dump["saveData"]["match"], 1);

    const Played won = play(start, script, 1600);
    ASSERT_EQ(won.dump["ui"]["current"], "GameOverScreen") << won.err;
    EXPECT_EQ(screens(won, "GameOverScreen"), 2);
    EXPECT_EQ(widgets(won)["matchX"]["text"], "MATCH 1 COMPLETE");
    EXPECT_TRUE(widgets(won).contains("practiceContinueButton"));
    // The path: this match's marker golden, its line running on to the next one, lit up, and
    // the big game's cup at the end of four markers.
    EXPECT_EQ(widgets(won)["bigGame/scoreLayout/0/ball"]["sprite"], "goldenBall");
    EXPECT_EQ(widgets(won)["bigGame/scoreLayout/1/ball"]["sprite"], "grayBall");
    EXPECT_TRUE(widgets(won).contains("bigGame/scoreLayout/1/particle"));
    EXPECT_EQ(widgets(won)["bigGame/scoreLayout/2/ball"]["sprite"], "grayBall");
    EXPECT_TRUE(widgets(won).contains("bigGame/scoreLayout/3/cup"));
    EXPECT_FALSE(widgets(won).contains("bigGame/scoreLayout/4/ball"));
    EXPECT_EQ(widgets(won)["gamesLeftText"]["text"], "MATCHES TO THE BIG GAME: 2");
    EXPECT_EQ(won.dump["saveData"]["coins"], 5 + 10 + 25);
    EXPECT_EQ(won.dump["saveData"]["match"], 2);
    EXPECT_EQ(won.dump["saveData"]["passedLevels"], 4);
    EXPECT_EQ(won.dump["saveData"]["gamesPlayedUntilBigGame"], 1);
    EXPECT_EQ(won.dump["GameLogic"]["GameTime"], 0.0);
}

// A goal on the big game's only stage wins it: the winners line up, the result shows the win,
// and the camera circling them leads to the lucky ladder.
TEST(WholeMatch, AGoalWinsTheBigGame) {
    Start start;
    start.save.tutorialPassed = true;
    start.save.match = 3;
    start.save.gamesPlayedUntilBigGame = 99;
    start.list = "bigGameLevels";
    start.level = "FixtureShortClock";
    start.stages = {"FixtureEmpty"};
    const Played p = play(start, click(100, "MainMenu/startButton") + shot(300), 820);
    ASSERT_EQ(p.dump["ui"]["current"], "GameOverScreen") << p.err;
    EXPECT_EQ(widgets(p)["winState/winStateTitle"]["text"], "YOU WIN!");
    EXPECT_FALSE(widgets(p).contains("rewardObject"));
    EXPECT_EQ(p.dump["saveData"]["bigGame"], 0);
    EXPECT_EQ(p.dump["saveData"]["bigGameLoop"], 1);
    EXPECT_EQ(p.dump["saveData"]["coins"], 0);
    int winners = 0;
    for (const auto& c : p.dump["field"]["characters"])
        winners += c["kind"] == "winner" ? 1 : 0;
    EXPECT_GT(winners, 0);

    // Circling the winners, the camera hands over to the lucky ladder of the game just won.
    const Played later = play(start, click(100, "MainMenu/startButton") + shot(300), 1300);
    EXPECT_EQ(later.dump["ui"]["current"], "LuckyTowerScreen");
    int ladders = 0;
    for (const auto& l : later.trace)
        ladders += l["event"] == "luckyLadder" && l["bigGame"] == 0 ? 1 : 0;
    EXPECT_EQ(ladders, 1);
}

}  // namespace
