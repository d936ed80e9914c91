/*
 * Builds colours from hex text or byte values, combines them channel by channel and converts
 * between RGB and HSV. Text goes through fromHex into fromBytes, which scales bytes to floats,
 * while the arithmetic operators leave their results unclamped. Both lerps work on glm::vec4, and
 * lerp limits t before handing over to lerpUnclamped. The HSV conversions share one layout, a hue
 * turn cut into six sectors, and use repeat to bring hue into that turn.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace eng::math {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> Color::fromHex(std::string_view hex) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return std::nullopt;
    }
    // Alpha starts at 255 so that the seven-character form, which fills just the first three
    // entries, comes out opaque.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i + 1]);
        const int lo = hex.size() > i + 2 ? hexDigit(hex[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // The first digit of a pair is the high one: "#FF8000" gives 15 * 16 + 15 = 255, then 8 *
        // 16 + 0 = 128, then 0.
        bytes[i / 2] = hi * 16 + lo;
    }
    return fromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::fromBytes(int r, int g, int b, int a) {
    const auto channel = [](int v) { return float(std::clamp(v, 0, 255)) / 255.0f; };
    return {channel(r), channel(g), channel(b), channel(a)};
}

bool operator==(const Color& x, const Color& y) {
    const glm::vec4 d = x.toVec4() - y.toVec4();
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
}

Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}

Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
Color operator*(float s, const Color& c) {
    return c * s;
}
Color operator/(const Color& c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}

Color lerp(const Color& x, const Color& y, float t) {
    return lerpUnclamped(x, y, clamp01(t));
}

Color lerpUnclamped(const Color& x, const Color& y, float t) {
    return Color::fromVec4(x.toVec4() + (y.toVec4() - x.toVec4()) * t);
}

glm::vec3 rgbToHsv(const Color& c) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float span = maxC - minC;
    // Greys have no hue, and leaving here also keeps the divisions by span below from dividing by
    // zero.
    if (span <= 0.0f) {
        return {0.0f, 0.0f, maxC};
    }
    // The largest channel picks the base (0, 2 or 4 sixths) and the other two shift it by up to
    // one sixth. For (1, 0, 0.5) h is -0.5, which wraps to a hue of about 0.917.
    float h = 0.0f;
    if (maxC == c.r) {
        h = (c.g - c.b) / span;
    } else if (maxC == c.g) {
        h = 2.0f + (c.b - c.r) / span;
    } else {
        h = 4.0f + (c.r - c.g) / span;
    }
    float hue = repeat(h / 6.0f, 1.0f);
    if (hue >= 1.0f) {
        hue = 0.0f;  // a tiny negative hue wraps to 1 in float
    }
    return {hue, span / maxC, maxC};
}

Color hsvToRgb(float h, float s, float v) {
    const float sector = repeat(h, 1.0f) * 6.0f;
    // repeat may return exactly 1, making sector 6; capping i at 5 then gives f = 1 and q = p, the
    // same colour as hue 0.
    const int i = std::min(floorToInt(sector), 5);
    const float f = sector - float(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

Color hsvToRgb(glm::vec3 hsv) {
    return hsvToRgb(hsv.x, hsv.y, hsv.z);
}

}  // namespace eng::math
