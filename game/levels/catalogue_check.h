#pragma once
// Checks of the level catalogue that loading alone cannot see: levels that cannot be built or
// played, pattern lists generation cannot draw from, stages without a teammate, names that the
// remote list cannot tell apart. Registered with the content checker.
#include <string>
#include <vector>

std::vector<std::string> CheckLevelCatalogue();
