#pragma once
// Reads back the lines of one event from a trace file written by the test.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

inline std::vector<nlohmann::json> traceEvents(const std::filesystem::path& file,
                                               const std::string& event) {
    std::vector<nlohmann::json> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == event)
            found.push_back(j);
    }
    return found;
}
