/*
 * Keeps log messages in one process-wide list, prints those at or above a threshold to stderr and
 * passes the stored entry on to the sink, if one is set. The list, the threshold and the sink
 * share one static state built on first use, so logging also works from static initialisers.
 * Searching and clearing act on that same list.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace eng::log {
namespace {

constexpr size_t kMaxKeptEntries = 4096;

struct State {
    std::vector<Entry> entries;
    Level stderrLevel = Level::Info;
    std::function<void(const Entry&)> sink;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    // Content may be read on another thread while the program starts.
    static std::mutex writing;
    const std::lock_guard lock(writing);
    State& s = state();
    if (s.entries.size() >= kMaxKeptEntries) {
        // Dropping half at once keeps the costly shift rare: a full list of 4096 loses its oldest
        // 2048 and holds 2049 after the push below.
        s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxKeptEntries / 2);
    }
    s.entries.push_back({level, std::string(text)});
    if (level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    // The lock is still held here, so a sink must not log in turn: the mutex is not recursive.
    if (s.sink) {
        s.sink(s.entries.back());
    }
}

const std::vector<Entry>& entries() {
    return state().entries;
}

void clearEntries() {
    state().entries.clear();
}

bool contains(std::string_view needle, Level level) {
    for (const Entry& e : state().entries) {
        if (e.level >= level && e.text.find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void setStderrLevel(Level level) {
    state().stderrLevel = level;
}

void setSink(std::function<void(const Entry&)> sink) {
    state().sink = std::move(sink);
}

}  // namespace eng::log
