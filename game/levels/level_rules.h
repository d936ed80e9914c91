#pragma once
// The rules level generation decides by, kept apart from the scene so they can be checked as
// plain tables: which level a play builds, its colour scheme, the stages of a generated level
// and the opposing goalkeeper's speed.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/levels/played_level.h"

namespace levelRules {

// What the progress record and the match controller say about the coming play.
struct ChoiceInput {
    bool tutorialPassed = false;
    bool bigGameDue = false;  // the big-game frequency entry is reached
    bool bonusDue = false;    // the bonus frequency is reached and a bonus level is left
    int match = 1;            // saveData.match
    int bigGame = 0;          // saveData.bigGame
    int bonusLevel = 0;       // saveData.bonusLevel
    int regularLevels = 0;    // entries of the regular list
    int bigGameLevels = 0;    // entries of the big-game list
};

struct Choice {
    PlayedLevel::Kind kind = PlayedLevel::Kind::Regular;
    int index = 0;  // entry of its list; the match index c for a generated level
};

Choice ChooseLevel(const ChoiceInput& in);

// Entry of the colour scheme list for match m with n schemes; nullopt without schemes.
std::optional<int> ColorSchemeIndex(int match, int schemes);

// A small self-contained generator, so that a generated level's stages are the same on every
// machine and build and the game's own seeded generator is left alone.
class SplitMix64 {
  public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // Uniform in [0, n) for n > 0.
    int below(int n);

  private:
    std::uint64_t state_;
};

// Pattern indices of the generated level for match index `level` drawn from `patterns`
// patterns (the last one is never drawn). Empty when no pattern can be drawn.
std::vector<int> RandomPatternIndices(int level, int patterns, int length);

struct GoalieSpeedInput {
    float minSpeed = 2.0f;
    float maxSpeed = 15.0f;
    int reachLevel = 30;
    float bigGameIncrease = 2.0f;
    bool bigGame = false;
    int match = 1;
};
float GoalieSpeed(const GoalieSpeedInput& in);

}  // namespace levelRules
