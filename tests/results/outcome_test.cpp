// What a result does to the match and the progress record, by level kind and outcome, with the
// result screen's layout for each: titles, reward, buttons, counters, and the record on disk.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "game/levels/level_generator.h"
#include "game/ui/debug_menu.h"
#include "game/ui/score_point.h"
#include "result_fixture.h"

namespace striker {
namespace {

SaveData returning(int match) {
    SaveData s;
    s.tutorialPassed = true;
    s.match = match;
    s.passedLevels = match - 1;
    return s;
}

TEST_F(ResultTest, WonMatchesMoveThroughTheLevelKinds) {
    struct Case {
        const char* name;
        SaveData before;
        bool bigGame;
        bool bonus;
        // The level of the next match.
        const char* next;
        std::function<void(const SaveData&, const SaveData&)> check;
    };
    SaveData tutorial;  // a first start
    SaveData bonus = returning(4);
    bonus.gamesPlayedUntilBonusLevel = 9;
    SaveData big = returning(5);
    big.gamesPlayedUntilBigGame = 3;  // the first big-game frequency
    SaveData lastBig = big;
    lastBig.bigGame = 4;  // the last big game of the round
    lastBig.gamesPlayedUntilBigGame = 5;
    // The match won makes the first bonus level's match (bonus_level_start_level, 5).
    SaveData beforeBonus = returning(4);
    const Case cases[] = {
        {"tutorial", tutorial, false, false, "regular",
         [](const SaveData& b, const SaveData& a) {
             EXPECT_TRUE(a.tutorialPassed);
             EXPECT_EQ(a.match, b.match);
             EXPECT_EQ(a.passedLevels, 0);
             EXPECT_EQ(GameLogic::lastPlayerIndex, -1);
         }},
        {"regular", returning(3), false, false, "regular",
         [](const SaveData& b, const SaveData& a) {
             EXPECT_EQ(a.match, b.match + 1);
             EXPECT_EQ(a.gamesPlayedUntilBigGame, 1);
             EXPECT_EQ(a.passedLevels, b.passedLevels + 1);
             EXPECT_EQ(a.coins, Var::PRICE_FOR_WIN);
         }},
        {"first bonus level next", beforeBonus, false, false, "bonus",
         [](const SaveData&, const SaveData& a) {
             EXPECT_EQ(a.match, 5);
             EXPECT_EQ(a.gamesPlayedUntilBonusLevel, Tessel::gameConfig().bonus_level_frequency);
         }},
        {"bonus", bonus, false, true, "regular",
         [](const SaveData& b, const SaveData& a) {
             EXPECT_EQ(a.bonusLevel, 1);
             EXPECT_EQ(a.gamesPlayedUntilBonusLevel, 0);
             EXPECT_EQ(a.match, b.match);
             EXPECT_EQ(a.passedLevels, b.passedLevels + 1);
         }},
        {"big game", big, true, false, "regular",
         [](const SaveData& b, const SaveData& a) {
             EXPECT_EQ(a.bigGame, 1);
             EXPECT_EQ(a.bigGameLoop, 0);
             EXPECT_EQ(a.gamesPlayedUntilBigGame, 0);
             EXPECT_EQ(a.match, b.match);
             EXPECT_EQ(a.coins, 0);  // big games pay no coins on the result screen
         }},
        {"last big game wraps the round", lastBig, true, false, "regular",
         [](const SaveData&, const SaveData& a) {
             EXPECT_EQ(a.bigGame, 0);
             EXPECT_EQ(a.bigGameLoop, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameLogic* logic = load(c.before);
        ASSERT_TRUE(logic);
        ASSERT_EQ(logic->isBonusLevel, c.bonus);
        ASSERT_EQ(logic->bigGame, c.bigGame);
        end(Phase::Goal, Var::GetGoalTarget(c.before.match));
        ASSERT_TRUE(waitFor("GameOverScreen"));
        EXPECT_EQ(logic->GamePhase, Phase::Time);
        frames(seconds(1.5f));  // the reward coins land
        EXPECT_EQ(Var::saveData.difficultyDecrease, 0);
        EXPECT_EQ(GameLogic::GameTime, 0.0f);
        EXPECT_EQ(Var::stage, 0);
        c.check(c.before, saved());

        ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        frames(2);
        logic = The::GameLogic.get();
        const char* next = logic->bigGame ? "big" : logic->isBonusLevel ? "bonus" : "regular";
        EXPECT_STREQ(next, c.next);
        TearDown();
    }
}

// The debug menu's level skip moves on exactly as a won match does, from every kind of level,
// also when the win makes a big game due.
TEST_F(ResultTest, TheDebugLevelSkipLandsWhereAWinLeads) {
    SaveData bonus = returning(4);
    bonus.gamesPlayedUntilBonusLevel = 9;
    SaveData big = returning(5);
    big.gamesPlayedUntilBigGame = 3;  // the first big-game frequency
    SaveData lastBig = big;
    lastBig.bigGame = 4;
    lastBig.gamesPlayedUntilBigGame = 5;
    SaveData bigGameDue = returning(7);  // one more win and the first big game comes
    bigGameDue.gamesPlayedUntilBigGame = 2;
    const std::pair<const char*, SaveData> cases[] = {
        {"regular", returning(3)},  {"first bonus level next", returning(4)},
        {"bonus", bonus},           {"big game", big},
        {"last big game", lastBig}, {"big game due", bigGameDue},
    };
    // The level the next scene load plays, and the counters that lead on from it.
    auto landing = [&]() {
        ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        frames(2);
    };
    auto describe = [](const GameLogic& l, const SaveData& d) {
        return std::string(l.bigGame        ? "big"
                           : l.isBonusLevel ? "bonus"
                                            : "regular") +
               " match " + std::to_string(d.match) + " bigGame " + std::to_string(d.bigGame) + "/" +
               std::to_string(d.bigGameLoop) + " bonusLevel " + std::to_string(d.bonusLevel) +
               " passed " + std::to_string(d.passedLevels) + " untilBig " +
               std::to_string(d.gamesPlayedUntilBigGame) + " untilBonus " +
               std::to_string(d.gamesPlayedUntilBonusLevel);
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        SetUp();
        GameLogic* logic = load(before);
        ASSERT_TRUE(logic);
        GameLogic::score = Var::GetGoalTarget(before.match);
        ASSERT_TRUE(logic->BookMatchOver());
        landing();
        const std::string won = describe(*The::GameLogic, saved());
        TearDown();

        SetUp();
        ASSERT_TRUE(load(before));
        DebugMenu* debug = The::GameUI ? The::GameUI->screens.debugMenu.get() : nullptr;
        ASSERT_TRUE(debug);
        debug->NextLevel();
        frames(1);  // the skip reloads through the loading scene
        landing();
        EXPECT_EQ(describe(*The::GameLogic, saved()), won);
        TearDown();
    }
}

// The difficulty relief: one more per failed play, three less per goal (never below 0), five
// more for a lost match, none left after a win; each saved before the next play reads it.
TEST_F(ResultTest, TheDifficultyReliefFollowsTheResults) {
    struct Case {
        const char* name;
        Phase phase;
        bool bigGame;
        int before;
        int after;
    };
    for (const Case c :
         {Case{"failed play", Phase::Save, false, 4, 5}, Case{"goal", Phase::Goal, true, 4, 1},
          Case{"goal at a small relief", Phase::Goal, true, 2, 0},
          Case{"lost match", Phase::Time, true, 4, 9},
          Case{"won match", Phase::Goal, false, 4, 0}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        SaveData s = returning(3);
        s.difficultyDecrease = c.before;
        s.gamesPlayedUntilBigGame = c.bigGame ? 3 : 0;
        GameLogic* logic = load(s);
        ASSERT_EQ(logic->bigGame, c.bigGame);
        const int target = Var::GetGoalTarget(s.match);
        if (c.phase == Phase::Time)
            GameLogic::GameTime = 0.0f;
        // In a big game a goal leaves the match open; elsewhere this one wins it.
        end(c.phase, c.phase == Phase::Goal ? (c.bigGame ? 1 : target) : 0);
        ASSERT_TRUE(waitFor("GameOverScreen"));
        EXPECT_EQ(saved().difficultyDecrease, c.after);
        TearDown();
    }
}

// A goal that leaves the match open: the title, the score line and, outside big games, the
// goal's reward (credited once), its keys and the key bar.
TEST_F(ResultTest, AGoalShowsItsRewardAndTurnsTargetsIntoKeys) {
    struct Case {
        const char* name;
        bool bigGame;
        const char* reward;
        int coins;
    };
    for (const Case c :
         {Case{"regular", false, "+10", Var::PRICE_FOR_GOAL}, Case{"big game", true, nullptr, 0}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        SaveData s = returning(6);
        s.gamesPlayedUntilBigGame = c.bigGame ? 3 : 0;
        s.keys = 1;
        GameLogic* logic = load(s);
        ASSERT_EQ(logic->bigGame, c.bigGame);
        ASSERT_GE(Var::GetGoalTarget(s.match), 2);
        logic->targetsHitInStage = 1;
        end(Phase::Goal, 1);
        ASSERT_TRUE(waitFor("GameOverScreen"));
        GameOverScreen* screen = result();
        EXPECT_EQ(logic->GamePhase, Phase::Goal);
        EXPECT_TRUE(shown(screen->winState));
        EXPECT_EQ(text(screen->winStateTitle), "GOAL!");
        EXPECT_EQ(text(screen->description), "1:" + std::to_string(GameLogic::enemyScore));
        EXPECT_EQ(shown(screen->rewardObject), c.reward != nullptr);
        if (c.reward) {
            EXPECT_EQ(text(screen->currencyText), c.reward);
        }
        EXPECT_EQ(shown(screen->prizeKickTargets), !c.bigGame);
        EXPECT_TRUE(shown(screen->continueButton));
        frames(seconds(1.5f));
        const SaveData after = saved();
        EXPECT_EQ(after.coins, c.coins);
        EXPECT_EQ(after.keys, 2);
        EXPECT_EQ(logic->targetsHitInStage, 0);
        TearDown();
    }
}

TEST_F(ResultTest, ALostMatchIsBookedAndTitled) {
    SaveData s = returning(3);
    s.gamesPlayedUntilBigGame = 3;
    GameLogic* logic = load(s);
    ASSERT_TRUE(logic->bigGame);
    Var::stage = 1;
    GameLogic::failedAttempts = 2;
    GameLogic::GameTime = 0.0f;
    // The own keeper leaves the field after the first pass; the defeat poses are for those left.
    LevelGenerator* generator = The::LevelGenerator.get();
    ASSERT_TRUE(generator && generator->allyGoalie);
    generator->allyGoalie->setActive(false);
    end(Phase::Goal, 0);  // a play after the whistle ends on the clock, whatever happened
    // Without a rewarded advertisement there is no extra-time offer.
    ASSERT_TRUE(waitFor("GameOverScreen", 4.0f));
    EXPECT_FALSE(MenuScreen::IsOpen("ExtraTimeScreen"));
    GameOverScreen* screen = result();
    EXPECT_TRUE(shown(screen->loseState));
    EXPECT_EQ(text(screen->loseStateTitle), "YOU LOSE");
    EXPECT_FALSE(shown(screen->ball));
    EXPECT_FALSE(shown(screen->bigGame));
    EXPECT_EQ(GameLogic::failedAttempts, 0);
    EXPECT_EQ(Var::stage, 0);
    const SaveData after = saved();
    EXPECT_EQ(after.difficultyDecrease, 5);
    EXPECT_EQ(after.bigGame, 0);
    bool loseSound = false;
    for (const auto& e : trace("sound"))
        loseSound = loseSound || e["clip"] == "lose";
    EXPECT_TRUE(loseSound);
    const auto analytics = trace("analytics");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back()["name"], "trackLevelFailed");
    for (const auto& e : trace("log"))
        EXPECT_NE(e["level"], "error") << e["text"];
}

// Keys exactly the price after a won regular match: the bar shows full, the keys go, and the main
// button leads to the prize kick with a pool of seven coin prizes (clamped to the maximum). When
// the big game is next, the bonus-game button takes the place of both continue buttons.
TEST_F(ResultTest, KeysAtThePriceTurnTheWinIntoAPrizeKick) {
    for (const bool bigGameNext : {false, true}) {
        SCOPED_TRACE(bigGameNext ? "big game next" : "big game later");
        SetUp();
        TesselGameConfig config;
        config.prize_kick_max_regular_coin_prize = 25;
        SaveData s = returning(6);
        s.keys = config.prize_kick_price;
        s.gamesPlayedUntilBigGame = bigGameNext ? config.big_game_frequency_1 - 1 : 0;
        GameLogic* logic = load(s, config);
        end(Phase::Goal, Var::GetGoalTarget(s.match));
        ASSERT_TRUE(waitFor("GameOverScreen"));
        frames(seconds(1.0f));
        GameOverScreen* screen = result();
        EXPECT_TRUE(logic->prizeKick);
        EXPECT_EQ(saved().keys, 0);
        ASSERT_EQ(screen->targetCenters.size(), 3u);
        for (const auto& centre : screen->targetCenters)
            EXPECT_TRUE(shown(centre));
        EXPECT_EQ(text(screen->buttonText), "BONUS GAME");
        ASSERT_TRUE(screen->continueButtonGraphics && screen->continueButtonGraphics->sprite);
        EXPECT_EQ(screen->continueButtonGraphics->sprite->name, "buttonBonus");
        std::vector<int> coins = logic->prizeCoins;
        std::sort(coins.begin(), coins.end());
        EXPECT_EQ(coins, (std::vector<int>{10, 15, 20, 25, 25, 25, 25}));
        EXPECT_EQ(GameLogic::hideShopButton, bigGameNext);
        EXPECT_EQ(shown(screen->bonusGameButton), bigGameNext);
        EXPECT_EQ(shown(screen->practiceContinueButton), !bigGameNext);
        EXPECT_EQ(shown(screen->bigGame), !bigGameNext);
        EXPECT_FALSE(shown(screen->continueButton));

        if (bigGameNext)
            screen->BonusGameButton();
        else
            screen->ContinueButton();
        frames(2);
        if (MenuScreen::GetByName("PrizeKickScreen")) {
            // The switch waits for the result screen's close clip.
            frames(seconds(0.5f));
            EXPECT_TRUE(MenuScreen::IsOpen("PrizeKickScreen"));
        } else {
            // Without the prize-kick screen the play goes on to the next match.
            EXPECT_TRUE(eng::log::contains("Can't find menu screen PrizeKickScreen"));
            frames(seconds(1.0f));
            EXPECT_TRUE(MenuScreen::IsOpen("MainMenu"));
        }
        EXPECT_FALSE(MenuScreen::IsOpen("GameOverScreen"));
        EXPECT_FALSE(MenuScreen::IsOpen("InGameUI"));
        TearDown();
    }
}

// The path to the next big game after a won regular match: one marker per match of the stretch
// and a cup, spaced by the path length; the last match before the big game reveals its button.
TEST_F(ResultTest, TheBigGamePathCountsDownToTheBigGame) {
    struct Case {
        const char* name;
        int frequency;  // big_game_frequency_1
        int played;     // matches already won towards it
        int markers;
        float spacing;
        const char* left;
        bool bigGameNext;
    };
    for (const Case c :
         {Case{"four markers", 3, 0, 4, 85.0f, "MATCHES TO THE BIG GAME: 2", false},
          Case{"big game next", 3, 2, 4, 85.0f, "MATCHES TO THE BIG GAME: 0", true},
          Case{"longer than the table", 9, 0, 6, 15.0f, "MATCHES TO THE BIG GAME: 8", false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        TesselGameConfig config;
        config.big_game_frequency_1 = c.frequency;
        SaveData s = returning(6);
        s.gamesPlayedUntilBigGame = c.played;
        GameLogic* logic = load(s, config);
        ASSERT_FALSE(logic->bigGame);
        end(Phase::Goal, Var::GetGoalTarget(s.match));
        ASSERT_TRUE(waitFor("GameOverScreen"));
        GameOverScreen* screen = result();
        EXPECT_EQ(text(screen->matchX), "MATCH 6 COMPLETE");
        EXPECT_EQ(text(screen->gamesLeftText), c.left);
        int active = 0;
        for (const auto& m : screen->scorePoints)
            active += shown(m) ? 1 : 0;
        EXPECT_EQ(active, c.markers);
        ASSERT_TRUE(screen->scoreLayout);
        EXPECT_EQ(screen->scoreLayout->spacing, c.spacing);
        const ScorePoint* first = screen->scorePoints[0].get();
        EXPECT_EQ(first->line->rectTransform()->size().x, c.spacing + 75.0f);
        // The cup ends the path; a path longer than the row has its end off the screen.
        const ScorePoint* last = screen->scorePoints[static_cast<std::size_t>(c.markers - 1)].get();
        EXPECT_EQ(shown(last->cup), c.frequency + 1 == c.markers);
        EXPECT_EQ(GameLogic::hideShopButton, c.bigGameNext);
        EXPECT_EQ(shown(screen->practiceContinueButton), !c.bigGameNext);
        EXPECT_FALSE(shown(screen->continueButton));
        eng::Button* button = screen->bigGameButton.get();
        EXPECT_FALSE(shown(screen->bigGameButton));
        if (c.bigGameNext) {
            // Hidden for 1.5 s, then shown; it takes presses 0.9 s later.
            frames(seconds(1.4f));
            EXPECT_FALSE(shown(screen->bigGameButton));
            frames(seconds(0.2f));
            EXPECT_TRUE(shown(screen->bigGameButton));
            EXPECT_FALSE(button->interactable);
            frames(seconds(0.9f));
            EXPECT_TRUE(button->interactable);
            screen->BigGameButton();
            frames(seconds(1.0f));
            ASSERT_TRUE(The::GameLogic.get());
            EXPECT_TRUE(The::GameLogic->bigGame);
        }
        TearDown();
    }
}

}  // namespace
}  // namespace striker
