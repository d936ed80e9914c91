#pragma once
// Opening an address outside the game (a store page): always traced as {"event":"url"}; handed
// to the system's browser or store only when `perform` is set and a window is open.
#include <string>

namespace eng::platform {

// True when the system took the address.
bool openUrl(const std::string& address, bool perform);

}  // namespace eng::platform
