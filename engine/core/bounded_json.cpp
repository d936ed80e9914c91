/*
 * Measures text before it is parsed and turns parsed numbers into floats. The scan goes over the
 * raw characters once, keeping just a depth counter and an in-string flag, and leaves syntax to
 * the parser. Both float overloads share one template because the two JSON types are distinct.
 */
#include "engine/core/bounded_json.h"

#include <cmath>
#include <limits>

namespace eng::json {
namespace {

template <class Json>
std::optional<float> finiteFloat(const Json& v) {
    if (!v.is_number())
        return std::nullopt;
    const double d = v.template get<double>();
    // The range test has to come before the cast, since converting a double beyond float's range
    // is undefined: 1e39 exceeds about 3.4e38 and gives nullopt.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

std::string checkBounds(std::string_view text, const Limits& limits) {
    if (text.size() > limits.maxBytes) {
        return "is " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(limits.maxBytes) + " allowed";
    }
    // Brackets outside strings give the depth without building anything.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string, so brackets behind it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth)
                return "is nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

std::optional<float> toFiniteFloat(const nlohmann::json& v) {
    return finiteFloat(v);
}

std::optional<float> toFiniteFloat(const nlohmann::ordered_json& v) {
    return finiteFloat(v);
}

std::string dumpSafe(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng::json
