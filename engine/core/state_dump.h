#pragma once
// The state dump: each system adds a named section; the program writes them all at exit as one
// JSON object.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace eng::stateDump {

void addSection(const std::string& name, std::function<nlohmann::json()> section);
void removeSection(const std::string& name);
nlohmann::json collect();

}  // namespace eng::stateDump
