// The rules level generation decides by, as tables.
#include <gtest/gtest.h>

#include "game/levels/level_rules.h"

namespace {

using levelRules::ChoiceInput;
using Kind = PlayedLevel::Kind;

// The order of precedence is tutorial, big game, bonus level, then the match number. Regular and
// generated levels use match - 1 as their index, so with 12 regular levels match 12 gives 11 and
// match 13 is the first generated one, with index 12.
TEST(LevelRules, LevelChoicePerSaveState) {
    struct Case {
        const char* what;
        ChoiceInput in;
        Kind kind;
        int index;
    };
    auto with = [](bool passed, bool big, bool bonus, int match) {
        ChoiceInput in;
        in.tutorialPassed = passed;
        in.bigGameDue = big;
        in.bonusDue = bonus;
        in.match = match;
        in.bigGame = 2;
        in.bonusLevel = 1;
        in.regularLevels = 12;
        in.bigGameLevels = 5;
        return in;
    };
    ChoiceInput pastBigGames = with(true, true, false, 4);
    // Index 9 is past a list of 5 big games, so the choice settles on the last one, index 4.
    pastBigGames.bigGame = 9;
    for (const Case& c : {
             Case{"tutorial first, whatever is due", with(false, true, true, 3), Kind::Tutorial, 0},
             Case{"match 1 after the tutorial", with(true, false, false, 1), Kind::Regular, 0},
             Case{"match 12 is the last regular level", with(true, false, false, 12), Kind::Regular,
                  11},
             Case{"a big game before a bonus level", with(true, true, true, 5), Kind::Big, 2},
             Case{"a saved big game past the list", pastBigGames, Kind::Big, 4},
             Case{"a bonus level", with(true, false, true, 5), Kind::Bonus, 1},
             Case{"past the catalogue a generated level", with(true, false, false, 13),
                  Kind::Generated, 12},
         }) {
        SCOPED_TRACE(c.what);
        const auto choice = levelRules::ChooseLevel(c.in);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.index, c.index);
    }
}

// Up to the number of schemes the index is match - 1, so match 10 gives 9. After that it is the
// remainder, so 11 % 10 = 1 and 20 % 10 = 0. With no schemes there is no index at all.
TEST(LevelRules, ColourSchemeOfAMatch) {
    struct Case {
        int match, schemes;
        std::optional<int> index;
    };
    for (const Case& c : {Case{1, 10, 0}, Case{10, 10, 9}, Case{11, 10, 1}, Case{20, 10, 0},
                          Case{3, 1, 0}, Case{5, 0, std::nullopt}}) {
        SCOPED_TRACE(c.match);
        EXPECT_EQ(levelRules::ColorSchemeIndex(c.match, c.schemes), c.index);
    }
}

TEST(LevelRules, GeneratedStagesAreFixedPerMatchAndNeverTheLastPattern) {
    // Level index c = match - 1: odd matches (even c) get 3 stages, even matches 2.
    for (int c = 12; c < 60; ++c) {
        SCOPED_TRACE(c);
        // Eight patterns and at most three stages. The last pattern is left out, so the indices
        // run from 0 to 6, and no index may appear twice within a level.
        const auto stages = levelRules::RandomPatternIndices(c, 8, 3);
        EXPECT_EQ(stages.size(), c % 2 == 0 ? 3u : 2u);
        EXPECT_EQ(stages, levelRules::RandomPatternIndices(c, 8, 3));
        for (std::size_t i = 0; i < stages.size(); ++i) {
            EXPECT_GE(stages[i], 0);
            EXPECT_LT(stages[i], 7);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(stages[i], stages[j]);
        }
    }
    // The same list on every machine: the generator is our own, not the platform's.
    EXPECT_EQ(levelRules::RandomPatternIndices(12, 8, 3),
              levelRules::RandomPatternIndices(12, 8, 3));
    // The first output of SplitMix64 for seed 0 is a known value, so this pins the algorithm
    // itself and not just its repeatability.
    levelRules::SplitMix64 known(0);
    EXPECT_EQ(known.next(), 0xe220a8397b1dcdafull);
}

TEST(LevelRules, TooFewPatternsStillFinish) {
    struct Case {
        int patterns;
        std::vector<int> expected;
    };
    // Leaving out the last pattern turns two patterns into the single index 0, and one or none
    // into an empty list. Waiting for three distinct indices would not end here.
    for (const Case& c : {Case{2, {0}}, Case{1, {}}, Case{0, {}}}) {
        SCOPED_TRACE(c.patterns);
        EXPECT_EQ(levelRules::RandomPatternIndices(12, c.patterns, 3), c.expected);
    }
    // Three patterns leave indices 0 and 1, so the level gets two stages instead of three.
    EXPECT_EQ(levelRules::RandomPatternIndices(12, 3, 3).size(), 2u);
}

TEST(LevelRules, GoalieSpeedGrowsWithTheMatchWithinItsRange) {
    struct Case {
        int match;
        bool big;
        float speed;
    };
    // The speeds fit 2 + 13 * match / 30, capped at 15: match 15 gives 2 + 6.5 = 8.5. A big game
    // adds 2, which makes 10.5, but the cap still holds at match 90.
    for (const Case& c : {Case{0, false, 2.0f}, Case{15, false, 8.5f}, Case{30, false, 15.0f},
                          Case{90, false, 15.0f}, Case{15, true, 10.5f}, Case{90, true, 15.0f}}) {
        SCOPED_TRACE(c.match);
        levelRules::GoalieSpeedInput in;
        in.match = c.match;
        in.bigGame = c.big;
        EXPECT_FLOAT_EQ(levelRules::GoalieSpeed(in), c.speed);
    }
}

}  // namespace
