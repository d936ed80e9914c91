/*
 * Checks the colour type through tables and single cases: parsing hex text, channel arithmetic,
 * interpolation, and conversion to and from HSV. The limits differ by operation: byte input and
 * the lerp factor are clamped, while sums may leave the range 0 to 1.
 */
#include "engine/math/color.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "tests/math/expect_near.h"

namespace eng::math {
namespace {

TEST(Color, FromHexParsesBothFormsAndRejectsBadInput) {
    struct Case {
        std::string_view text;
        std::optional<Color> expected;
    };
    // Valid text is '#' plus six digits, or eight with alpha last: 80 is 128, so alpha is 128/255.
    // The entries with a space or a minus sign have the right length and catch a number parser
    // that tolerates either.
    const Case cases[] = {
        {"#FF0000", Color::red()},
        {"#00ff0080", Color{0, 1, 0, 128 / 255.0f}},
        {"#336699", Color::fromBytes(0x33, 0x66, 0x99)},
        {"#FfFfFf00", Color{1, 1, 1, 0}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"FF0000", std::nullopt},
        {"#FF000", std::nullopt},
        {"#FF00000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#12345 ", std::nullopt},
        {"#FF0000FF00", std::nullopt},
        {"#-10000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const std::optional<Color> parsed = Color::fromHex(c.text);
        // Past this line both optionals are filled or both are empty, so dereferencing the
        // expected one below is valid.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected);
        }
    }
}

TEST(Color, ArithmeticBytesAndLerp) {
    const Color a{0.2f, 0.4f, 0.6f, 1.0f};
    // Sums aren't clamped: 0.6 + 0.6 stays 1.2 and alpha reaches 2.
    EXPECT_EQ(a + a, (Color{0.4f, 0.8f, 1.2f, 2.0f}));
    EXPECT_EQ(a - a, (Color{0, 0, 0, 0}));
    EXPECT_EQ((a * Color{0.5f, 0, 1, 0.5f}), (Color{0.1f, 0, 0.6f, 0.5f}));
    EXPECT_EQ(a * 2.0f, 2.0f * a);
    EXPECT_FALSE(a == (Color{0.2f, 0.4f, 0.6f, 0.9f}));
    EXPECT_EQ(Color::fromVec4(a.toVec4()), a);
    EXPECT_EQ(Color::fromBytes(255, 0, 300, -5), (Color{1, 0, 1, 0}));
    EXPECT_EQ(lerp(Color::black(), Color::white(), 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(lerp(Color::black(), Color::white(), 4.0f), Color::white());
    EXPECT_EQ(lerp(Color::clear(), Color::red(), -1.0f), Color::clear());
}

TEST(Color, HsvRoundTrips) {
    struct Case {
        Color rgb;
        glm::vec3 hsv;
    };
    // Hue is a fraction of a full turn. For {0.2, 0.4, 0.3} green is largest, so hue is (2 + 0.1 /
    // 0.2) / 6 = 5/12, saturation 0.2 / 0.4 and value 0.4. Greys have no hue and report 0.
    const Case cases[] = {
        {Color::red(), {0, 1, 1}},
        {Color::green(), {1 / 3.0f, 1, 1}},
        {Color::blue(), {2 / 3.0f, 1, 1}},
        {Color::gray(), {0, 0, 0.5f}},
        {Color::black(), {0, 0, 0}},
        {Color{1, 0, 0.5f, 1}, {11 / 12.0f, 1, 1}},
        {Color{0.2f, 0.4f, 0.3f, 1}, {5 / 12.0f, 0.5f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b);
        const glm::vec3 hsv = rgbToHsv(c.rgb);
        EXPECT_NEAR(hsv.x, c.hsv.x, 1e-5f);
        EXPECT_NEAR(hsv.y, c.hsv.y, 1e-5f);
        EXPECT_NEAR(hsv.z, c.hsv.z, 1e-5f);
        EXPECT_EQ(hsvToRgb(hsv), c.rgb);
    }
    EXPECT_EQ(hsvToRgb(1.0f, 1, 1), Color::red());  // hue wraps
    // A negative hue wraps upwards: -1/3 becomes 2/3, which is blue.
    EXPECT_EQ(hsvToRgb(-1 / 3.0f, 1, 1), Color::blue());
}

}  // namespace
}  // namespace eng::math
