#pragma once
// The trace: one JSON object per line for every game event ("frame" and "event" first), written
// to a file or stdout. Tests and tools read it back; with no trace open nothing is built.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng::trace {

// Opens the trace ("-" is stdout); false with a message when the file cannot be created.
bool open(const std::string& path, std::string* error = nullptr);
void close();
bool enabled();
// Writes {"frame":F,"event":NAME, ...fields}.
void write(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

}  // namespace eng::trace
