/*
 * Works out level choice, colour scheme, generated stages and goalkeeper speed from plain values,
 * without touching the scene or saved data. Equal inputs give equal results, because the only
 * randomness is a generator seeded from the level index.
 */
#include "game/levels/level_rules.h"

#include <algorithm>

namespace levelRules {

Choice ChooseLevel(const ChoiceInput& in) {
    if (!in.tutorialPassed)
        return {PlayedLevel::Kind::Tutorial, 0};
    if (in.bigGameDue && in.bigGameLevels > 0)
        return {PlayedLevel::Kind::Big, std::clamp(in.bigGame, 0, in.bigGameLevels - 1)};
    if (in.bonusDue)
        return {PlayedLevel::Kind::Bonus, in.bonusLevel};
    const int c = in.match - 1;
    if (c >= 0 && c < in.regularLevels)
        return {PlayedLevel::Kind::Regular, c};
    return {PlayedLevel::Kind::Generated, c};
}

std::optional<int> ColorSchemeIndex(int match, int schemes) {
    if (schemes <= 0)
        return std::nullopt;
    // With five schemes, match 5 gives index 4, match 6 gives 1 and match 10 gives 0.
    if (match <= schemes)
        return std::max(match - 1, 0);
    return match % schemes;
}

std::uint64_t SplitMix64::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int SplitMix64::below(int n) {
    // Top 32 bits scaled by n: no modulo bias worth speaking of, same on every platform.
    return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}

std::vector<int> RandomPatternIndices(int level, int patterns, int length) {
    const int drawable = patterns - 1;
    if (drawable <= 0)
        return {};
    int count = level % 2 != 0 ? length - 1 : length;
    count = std::clamp(count, 0, drawable);
    const auto l = static_cast<std::uint64_t>(static_cast<std::int64_t>(level));
    SplitMix64 random(l * l);
    std::vector<int> drawn;
    // Repeats are drawn again. The loop can end only because count never exceeds the number of
    // drawable patterns.
    while (static_cast<int>(drawn.size()) < count) {
        const int index = random.below(drawable);
        if (std::find(drawn.begin(), drawn.end(), index) == drawn.end())
            drawn.push_back(index);
    }
    return drawn;
}

// Speed grows linearly with the match and stops at maxSpeed. With the default values, match 15
// gives 2 + 13 / 30 * 15 = 8.5, or 10.5 in a big game.
float GoalieSpeed(const GoalieSpeedInput& in) {
    float base = in.minSpeed;
    if (in.bigGame)
        base += in.bigGameIncrease;
    const float perLevel =
        in.reachLevel != 0 ? (in.maxSpeed - in.minSpeed) / static_cast<float>(in.reachLevel) : 0.0f;
    const float speed = base + perLevel * static_cast<float>(in.match);
    return in.maxSpeed >= base ? std::clamp(speed, base, in.maxSpeed) : base;
}

}  // namespace levelRules
