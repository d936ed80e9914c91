#pragma once
// The level being played and what its build chose, as the state dump shows it ("level"). Level
// generation fills it in for every play; nothing is shown before the first build.
#include <optional>
#include <string>
#include <vector>

#include "game/levels/target_type.h"

struct PlayedLevel {
    enum class Kind { Tutorial, Regular, Bonus, Big, Generated };

    struct GoalieStats {
        float speed = 0.0f;
        float strength = 0.0f;
        float intelligence = 0.0f;
        float defence = 0.0f;
    };

    Kind kind = Kind::Regular;
    int index = 0;     // entry of the list the level came from (match index when generated)
    std::string name;  // empty for a generated level
    std::vector<std::string> stages;
    bool mirrored = false;
    int colorScheme = 0;
    std::optional<GoalieStats> goalie;
    std::optional<TargetType> goalTarget;

    static std::optional<PlayedLevel> current;
};
