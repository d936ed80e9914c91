/*
 * Reads an input script, one JSON object per line, into an InputScript and plays it back by frame
 * number. loadInputScript reads the file and hands its text to parseInputScript, which tells three
 * kinds of line apart: the header, a frame length and a single input event. The first bad line
 * ends the parse with its name and line number, and no part of the script is returned. During the
 * run, deliver and frameTime look up the current frame.
 */
#include "app/input_script.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/bounded_json.h"
#include "engine/platform/files.h"

namespace app {
namespace {
// Limits the file as read and again each line as parsed: 64 << 20 is 67108864 bytes.
constexpr std::size_t kMaxScriptBytes = 64u << 20;
constexpr float kMaxFrameSeconds = 1.0f;
constexpr std::size_t kMaxBuildChars = 200;

// {"seed":N,"build":"...","window":"WxH"}: what a recording was made with.
bool readHeader(const nlohmann::json& j, InputScript& script, std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        if (key == "seed") {
            // Compared as 64 bits before the narrowing cast, which would turn 4294967296 into 0. A
            // negative number or a fraction is not an unsigned JSON number and fails.
            if (!v.is_number_unsigned() || v.get<std::uint64_t>() > 0xffffffffull) {
                error = "\"seed\" needs a whole number from 0 to 4294967295";
                return false;
            }
            script.seed = static_cast<std::uint32_t>(v.get<std::uint64_t>());
        } else if (key == "build") {
            if (!v.is_string() || v.get<std::string>().size() > kMaxBuildChars) {
                error = "\"build\" needs a short text";
                return false;
            }
            script.build = v.get<std::string>();
        } else if (key == "window") {
            int w = 0, h = 0;
            // Catches text after the size: "540x960" fills two fields, but "540x960p" fills rest
            // as well, and a count of 3 is refused.
            char rest = 0;
            if (!v.is_string() ||
                std::sscanf(v.get<std::string>().c_str(), "%dx%d%c", &w, &h, &rest) != 2 ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "\"window\" needs a size like \"540x960\"";
                return false;
            }
            script.window = std::make_pair(w, h);
        } else {
            error = "unknown header entry \"" + key + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

// The events are queued in the order of their lines and stay in the script. Session calls this
// before it runs the engine's frame.
void InputScript::deliver(long long frame) const {
    auto it = byFrame.find(frame);
    if (it == byFrame.end())
        return;
    for (const eng::InputEvent& e : it->second)
        eng::Input::queue(e);
}

// Session passes the measured time, or 1/60 second when headless, as the fallback, so a script
// without dt lines leaves the timing alone.
double InputScript::frameTime(long long frame, double otherwise) const {
    auto it = frameSeconds.find(frame);
    return it == frameSeconds.end() ? otherwise : it->second;
}

std::optional<InputScript> loadInputScript(const std::string& path, std::string& error) {
    auto text = eng::files::readAll(path, kMaxScriptBytes);
    if (!text) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return parseInputScript(*text, path, error);
}

std::optional<InputScript> parseInputScript(const std::string& text, const std::string& name,
                                            std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool first = true;
    while (std::getline(lines, line)) {
        // Blank lines count too, so the number in a message matches the file.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        auto fail = [&](const std::string& problem) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        };
        std::optional<nlohmann::json> parsed = eng::json::parse(line, {kMaxScriptBytes, 64});
        if (!parsed || !parsed->is_object())
            return fail("not a JSON object");
        const nlohmann::json& j = *parsed;
        // A line with seed or build but no frame is the header; window alone is not enough. Blank
        // lines leave first true, so the header may follow them, but not another header or a frame
        // line.
        if (!j.contains("frame") && (j.contains("seed") || j.contains("build"))) {
            if (!first)
                return fail("a header line (seed, build) may only be the first line");
            first = false;
            std::string problem;
            if (!readHeader(j, script, problem))
                return fail(problem);
            continue;
        }
        first = false;
        const auto frame = j.contains("frame") ? eng::json::toInt32(j["frame"]) : std::nullopt;
        if (!frame || *frame < 0)
            return fail("needs \"frame\": a whole number from 0");
        if (j.contains("dt")) {
            const auto dt = eng::json::toFiniteFloat(j["dt"]);
            // Exactly two entries are allowed, so the frame's events need lines of their own. If a
            // frame has two dt lines, the later one counts.
            if (j.size() != 2 || !dt || !(*dt > 0.0f) || *dt > kMaxFrameSeconds)
                return fail(
                    "a frame-time line is {\"frame\":N,\"dt\":S} with S above 0 and at "
                    "most 1 second");
            script.frameSeconds[*frame] = *dt;
            continue;
        }
        // This kind is a placeholder; the check on kinds after the loop makes sure an entry has
        // set it.
        eng::InputEvent e{eng::InputEvent::Kind::PointerMove};
        int kinds = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
            // The pointer branch looks up x and y by name, so their place in the line does not
            // matter.
            if (key == "frame" || key == "x" || key == "y")
                continue;
            ++kinds;
            if (key == "pointer") {
                if (v == "down") {
                    e.kind = eng::InputEvent::Kind::PointerDown;
                } else if (v == "move") {
                    e.kind = eng::InputEvent::Kind::PointerMove;
                } else if (v == "up") {
                    e.kind = eng::InputEvent::Kind::PointerUp;
                } else {
                    return fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
                }
                const auto x = j.contains("x") ? eng::json::toFiniteFloat(j["x"]) : std::nullopt;
                const auto y = j.contains("y") ? eng::json::toFiniteFloat(j["y"]) : std::nullopt;
                if (!x || !y)
                    return fail("a pointer line needs numbers \"x\" and \"y\"");
                e.position = {*x, *y};
            } else if (key == "click") {
                if (!v.is_string() || v.get<std::string>().empty()) {
                    return fail("\"click\" needs an object path like \"ScreenName/widgetName\"");
                }
                e.kind = eng::InputEvent::Kind::Click;
                e.target = v.get<std::string>();
            } else if (key == "key") {
                e.kind = eng::InputEvent::Kind::KeyDown;
                if (v == "back") {
                    e.key = eng::Key::Back;
                } else if (v == "space") {
                    e.key = eng::Key::Space;
                } else {
                    return fail("\"key\" must be \"back\" or \"space\"");
                }
            } else {
                return fail("unknown entry \"" + key + "\"");
            }
        }
        // {"frame":3} counts 0, and a line with both click and key counts 2; both fail.
        if (kinds != 1)
            return fail("needs exactly one of \"pointer\", \"click\" or \"key\"");
        // The loop passes over x and y without counting them, so stray ones on a click or key line
        // are caught here.
        if (e.kind != eng::InputEvent::Kind::PointerDown &&
            e.kind != eng::InputEvent::Kind::PointerMove &&
            e.kind != eng::InputEvent::Kind::PointerUp && (j.contains("x") || j.contains("y"))) {
            return fail("\"x\" and \"y\" belong to pointer lines only");
        }
        // Lines may come in any frame order; events of the same frame keep theirs.
        script.byFrame[*frame].push_back(std::move(e));
    }
    return script;
}

}  // namespace app
