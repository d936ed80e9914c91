#pragma once
// Levelled log. Everything goes to stderr; errors are also handed to the trace (through the
// sink) and every entry is kept in memory so tests can read what was logged.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Debug, Info, Warning, Error };

struct Entry {
    Level level;
    std::string text;
};

void write(Level level, std::string_view text);

// Concatenates the arguments with operator<< so callers need no formatting library.
template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args>
void debug(const Args&... args) {
    write(Level::Debug, concat(args...));
}
template <class... Args>
void info(const Args&... args) {
    write(Level::Info, concat(args...));
}
template <class... Args>
void warning(const Args&... args) {
    write(Level::Warning, concat(args...));
}
template <class... Args>
void error(const Args&... args) {
    write(Level::Error, concat(args...));
}

// Entries kept since the last clear (bounded; the oldest are dropped first).
const std::vector<Entry>& entries();
void clearEntries();
// True when an entry of at least `level` contains `needle`.
bool contains(std::string_view needle, Level level = Level::Debug);

// Lowest level written to stderr (entries are kept regardless).
void setStderrLevel(Level level);
// Called for every entry; the trace uses it to record errors.
void setSink(std::function<void(const Entry&)> sink);

const char* levelName(Level level);

}  // namespace eng::log
