#pragma once
// The one way text from outside the program (remote settings, the level list, input scripts,
// deployment and settings files, content) becomes JSON: its size and nesting depth are checked
// before anything is built, so hostile input can neither exhaust memory nor overflow the stack
// in the recursive copies and walks done on the result. Typed reads below apply the number rules
// every outside value shares.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng::json {

struct Limits {
    std::size_t maxBytes = 1u << 20;
    int maxDepth = 64;
};

// Empty when `text` is within the limits, else why not ("is nested deeper than 64 levels").
std::string checkBounds(std::string_view text, const Limits& limits = {});

// The parsed value, or nullopt with the reason in `error` ("is not valid JSON", or the bound it
// broke). Works for nlohmann::json and nlohmann::ordered_json.
template <class Json = nlohmann::json>
std::optional<Json> parse(std::string_view text, const Limits& limits = {},
                          std::string* error = nullptr) {
    std::string why = checkBounds(text, limits);
    if (why.empty()) {
        Json value = Json::parse(text, nullptr, false);
        if (!value.is_discarded())
            return value;
        why = "is not valid JSON";
    }
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

// The largest amount, price or count any outside value may give.
inline constexpr std::int32_t kMaxAmount = 1'000'000;

// An integer within the 32-bit range, else nullopt (also for 2^64 - 1, which a plain read turns
// into -1, and for numbers with a fraction).
template <class Json>
std::optional<std::int32_t> toInt32(const Json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT32_MAX))
            return std::nullopt;
        return static_cast<std::int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.template get<std::int64_t>();
        if (i < INT32_MIN || i > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

// A number that is finite as a 32-bit float (1e39 is not), else nullopt.
std::optional<float> toFiniteFloat(const nlohmann::json& v);
std::optional<float> toFiniteFloat(const nlohmann::ordered_json& v);

// Text for output: bytes that are not UTF-8 become U+FFFD, so dumping can never throw.
std::string dumpSafe(const nlohmann::json& value, int indent = -1);

}  // namespace eng::json
