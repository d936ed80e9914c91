/*
 * Keeps at most one output stream open and appends one JSON line to it per write call. The stream
 * sits in a function-local static shared by the functions here, and a null stream means tracing is
 * off. While it is open, a log sink copies error entries into it.
 */
#include "engine/core/trace.h"
#include "engine/core/bounded_json.h"

#include <cstdio>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng::trace {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        // stdout is only borrowed for the path "-", so it must stay open for the rest of the
        // process.
        if (f && f != stdout)
            std::fclose(f);
    }
};

std::unique_ptr<std::FILE, FileCloser>& file() {
    static std::unique_ptr<std::FILE, FileCloser> f;
    return f;
}

}  // namespace

bool open(const std::string& path, std::string* error) {
    // Ends an earlier trace first, so a failed open leaves tracing off.
    close();
    std::FILE* f = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!f) {
        if (error)
            *error = "cannot write the trace file " + path;
        return false;
    }
    file().reset(f);
    log::setSink([](const log::Entry& entry) {
        if (entry.level == log::Level::Error) {
            write("log", {{"level", "error"}, {"text", entry.text}});
        }
    });
    return true;
}

void close() {
    if (file()) {
        std::fflush(file().get());
        // The sink calls write, so it is removed together with the stream.
        log::setSink(nullptr);
    }
    file().reset();
}

bool enabled() {
    return static_cast<bool>(file());
}

void write(std::string_view event, const nlohmann::json& fields) {
    std::FILE* f = file().get();
    if (!f)
        return;
    // Built by hand so "frame" and "event" come first on every line.
    std::string line = "{\"frame\":" + std::to_string(Time::frameCount()) +
                       ",\"event\":" + json::dumpSafe(std::string(event));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        line += "," + json::dumpSafe(it.key()) + ":" + json::dumpSafe(it.value());
    }
    line += "}\n";
    std::fwrite(line.data(), 1, line.size(), f);
    // Every line reaches the file at once, so a crash keeps the events that led to it.
    std::fflush(f);
}

}  // namespace eng::trace
