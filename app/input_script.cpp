#include "app/input_script.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/bounded_json.h"
#include "engine/platform/files.h"

namespace app {
namespace {
constexpr std::size_t kMaxScriptBytes = 64u << 20;
}

void InputScript::deliver(long long frame) const {
    auto it = byFrame.find(frame);
    if (it == byFrame.end())
        return;
    for (const eng::InputEvent& e : it->second)
        eng::Input::queue(e);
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
    while (std::getline(lines, line)) {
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
        const auto frame = j.contains("frame") ? eng::json::toInt32(j["frame"]) : std::nullopt;
        if (!frame || *frame < 0)
            return fail("needs \"frame\": a whole number from 0");
        eng::InputEvent e{eng::InputEvent::Kind::PointerMove};
        int kinds = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const auto& v = it.value();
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
        if (kinds != 1)
            return fail("needs exactly one of \"pointer\", \"click\" or \"key\"");
        if (e.kind != eng::InputEvent::Kind::PointerDown &&
            e.kind != eng::InputEvent::Kind::PointerMove &&
            e.kind != eng::InputEvent::Kind::PointerUp && (j.contains("x") || j.contains("y"))) {
            return fail("\"x\" and \"y\" belong to pointer lines only");
        }
        script.byFrame[*frame].push_back(std::move(e));
    }
    return script;
}

}  // namespace app
