/*
 * Writes a run's input as JSON lines in the form parseInputScript reads. open starts the file with
 * the header; after that Session adds each frame's length (window runs) and its events, and close
 * ends it. Without an open file the writing calls do nothing, so Session makes them whether or not
 * it records.
 */
#include "app/recording.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace app {

std::string buildId() {
    // Worked out on the first call and then kept, since it reads the whole executable.
    static const std::string id = [] {
        std::ifstream exe("/proc/self/exe", std::ios::binary);
        if (!exe)
            return std::string("unknown");
        // FNV-1a over the executable: cheap, and any change to the program changes it.
        std::uint64_t hash = 1469598103934665603ull;
        char buffer[1 << 16];
        // The last read usually comes up short and fails but still leaves bytes, which gcount
        // reports; the read after it gets 0 and ends the loop.
        while (exe.read(buffer, sizeof buffer) || exe.gcount() > 0) {
            for (std::streamsize i = 0; i < exe.gcount(); ++i) {
                hash ^= static_cast<unsigned char>(buffer[i]);
                hash *= 1099511628211ull;
            }
        }
        // Room for sixteen hex digits, padded with zeros, and the terminator.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return std::string(text);
    }();
    return id;
}

bool Recording::open(const std::string& path, std::uint32_t seed, int width, int height,
                     std::string& error) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "--record: cannot write '" + path + "'";
        return false;
    }
    out_ << nlohmann::json{{"seed", seed},
                           {"build", buildId()},
                           {"window", std::to_string(width) + "x" + std::to_string(height)}}
                .dump()
         << "\n";
    return true;
}

void Recording::frameTime(long long frame, double seconds) {
    if (out_.is_open())
        out_ << nlohmann::json{{"frame", frame}, {"dt", seconds}}.dump() << "\n";
}

void Recording::events(long long frame, const std::vector<eng::InputEvent>& applied) {
    if (!out_.is_open())
        return;
    using Kind = eng::InputEvent::Kind;
    for (const eng::InputEvent& e : applied) {
        // Each event gets its own line, because the parser refuses a line with two. The single
        // pair in braces makes an object, {"frame":3}, not an array.
        nlohmann::json line = {{"frame", frame}};
        switch (e.kind) {
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp:
                line["pointer"] = e.kind == Kind::PointerDown ? "down"
                                  : e.kind == Kind::PointerUp ? "up"
                                                              : "move";
                line["x"] = e.position.x;
                line["y"] = e.position.y;
                break;
            case Kind::Click:
                line["click"] = e.target;
                break;
            case Kind::KeyDown:
                line["key"] = e.key == eng::Key::Back ? "back" : "space";
                break;
        }
        out_ << line.dump() << "\n";
    }
    // A run that crashes still leaves what led up to it.
    if (!applied.empty())
        out_.flush();
}

void Recording::close() {
    // Closing a stream that has no file would mark it as failed; with the check, a second call
    // does nothing.
    if (out_.is_open())
        out_.close();
}

}  // namespace app
