#pragma once
// The `catalogue` section of the state dump: every skin with its key, item type, drop level and
// shop page, and the price each page asks now. Other catalogues (levels, big games) add their
// own parts to the same section.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace striker::catalogueDump {

void AddPart(const std::string& name, std::function<nlohmann::json()> part);

}  // namespace striker::catalogueDump
