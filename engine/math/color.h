#pragma once
// Linear RGBA colour with float channels; values are not clamped, so colours may exceed 1 (HDR).
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng::math {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    glm::vec4 toVec4() const { return {r, g, b, a}; }
    static Color fromVec4(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }
    // "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nullopt for anything else.
    static std::optional<Color> fromHex(std::string_view hex);
    // Channels 0..255, clamped into that range.
    static Color fromBytes(int r, int g, int b, int a = 255);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // The warm yellow the game's colours are tuned to, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Equal when the channels differ by less than 1e-5 in total (squared distance below 1e-10).
bool operator==(const Color& x, const Color& y);
Color operator+(const Color& x, const Color& y);
Color operator-(const Color& x, const Color& y);
Color operator*(const Color& x, const Color& y);  // channel by channel
Color operator*(const Color& c, float s);
Color operator*(float s, const Color& c);
Color operator/(const Color& c, float s);

Color lerp(const Color& x, const Color& y, float t);  // t clamped to [0, 1]
Color lerpUnclamped(const Color& x, const Color& y, float t);

// Hue, saturation and value, each in [0, 1]; alpha is dropped.
glm::vec3 rgbToHsv(const Color& c);
// Hue wraps around; the result is opaque.
Color hsvToRgb(float h, float s, float v);
Color hsvToRgb(glm::vec3 hsv);

}  // namespace eng::math
