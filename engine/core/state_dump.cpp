/*
 * Keeps named callbacks in a sorted map and calls them on collect() to build one JSON object;
 * adding a name again replaces its callback.
 */
#include "engine/core/state_dump.h"

#include <map>

namespace eng::stateDump {
namespace {
std::map<std::string, std::function<nlohmann::json()>>& sections() {
    static std::map<std::string, std::function<nlohmann::json()>> s;
    return s;
}
}  // namespace

void addSection(const std::string& name, std::function<nlohmann::json()> section) {
    sections()[name] = std::move(section);
}

void removeSection(const std::string& name) {
    sections().erase(name);
}

nlohmann::json collect() {
    // Explicitly an object, so that having no sections gives {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, section] : sections())
        out[name] = section();
    return out;
}

}  // namespace eng::stateDump
