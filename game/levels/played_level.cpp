/*
 * Holds the record of the level in play and turns it into JSON for the state dump. Section reads
 * `current` whenever it is called, so filling in that record is enough to change what it reports.
 */
#include "game/levels/played_level.h"

#include <nlohmann/json.hpp>

#include "engine/core/state_dump.h"

std::optional<PlayedLevel> PlayedLevel::current;

namespace {

const char* KindName(PlayedLevel::Kind kind) {
    switch (kind) {
        case PlayedLevel::Kind::Tutorial:
            return "tutorial";
        case PlayedLevel::Kind::Regular:
            return "regular";
        case PlayedLevel::Kind::Bonus:
            return "bonus";
        case PlayedLevel::Kind::Big:
            return "big";
        case PlayedLevel::Kind::Generated:
            return "generated";
    }
    // Reached only by a value outside the enumerators.
    return "regular";
}

nlohmann::json Section() {
    if (!PlayedLevel::current)
        return nullptr;
    const PlayedLevel& p = *PlayedLevel::current;
    // Goalie and goal target stay null when unset, so their keys are present in every non-null
    // section.
    nlohmann::json goalie = nullptr;
    if (p.goalie) {
        goalie = {{"speed", p.goalie->speed},
                  {"strength", p.goalie->strength},
                  {"intelligence", p.goalie->intelligence},
                  {"defence", p.goalie->defence}};
    }
    return {{"kind", KindName(p.kind)},
            {"index", p.index},
            {"name", p.name},
            {"stages", p.stages},
            {"mirrored", p.mirrored},
            {"colorScheme", p.colorScheme},
            {"goalie", goalie},
            {"goalTarget", p.goalTarget ? nlohmann::json(TargetTypeName(*p.goalTarget))
                                        : nlohmann::json(nullptr)}};
}

// The comma expression exists for its side effect: it registers Section during static
// initialisation and yields true.
[[maybe_unused]] const bool registered = (eng::stateDump::addSection("level", Section), true);

}  // namespace
