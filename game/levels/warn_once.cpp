/*
 * Keeps each distinct text for the life of the process; only a newly inserted one is logged.
 */
#include "game/levels/warn_once.h"

#include <set>

#include "engine/core/log.h"

namespace striker {

void WarnOnce(const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(text).second)
        eng::log::warning(text);
}

}  // namespace striker
