#pragma once
// Loads every asset, template and scene of a content folder and reports what is broken. Game
// subsystems add checks of their own data (impossible values, missing pieces) with addCheck.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng::contentCheck {

using Problems = std::vector<std::string>;
using Check = std::function<void(Problems&)>;

// Registered at static initialisation; run in name order after everything has loaded.
bool addCheck(const std::string& name, Check check);

// Points the content registry at `root`, loads it all and runs the checks. Every error logged
// meanwhile counts as a problem too. The registry stays pointed at `root`.
Problems run(const std::filesystem::path& root);

// Template names under root/templates (file stems), in path order.
std::vector<std::string> templateNames(const std::filesystem::path& root);

}  // namespace eng::contentCheck
