/*
 * Covers the path from bytes to drawn glyphs: UTF-8 decoding, measuring and wrapping, the search
 * for a fitting size, and the quads a Text component builds. The early tests call the free
 * functions with a TextSettings value and need no scene; TextWidgetTest puts a Text on a canvas
 * and reads its mesh and resolved size. Glyph widths depend on the font, so the checks use ratios,
 * limits and quad counts rather than exact widths.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "ui_fixture.h"

namespace {

eng::TextSettings settings(float size, eng::FontStyle style = eng::FontStyle::Normal) {
    eng::TextSettings st;
    st.size = size;
    st.style = style;
    return st;
}

TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytes) {
    struct Case {
        std::string bytes;
        std::u32string points;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: "\x9F"
    // joined to "e" would be read as one number. Valid sequences join their payload bits, so E2 82
    // AC gives U+20AC. A malformed sequence gives one U+FFFD as a whole, not one per byte, and
    // decoding goes on with the next character, as the kept "x" shows.
    const Case cases[] = {
        {"Tor!", U"Tor!"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         U"Grüße"},
        {"\xE2\x82\xAC"
         "5",
         U"€5"},
        {"\xF0\x9F\x8F\x86", U"\U0001F3C6"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC3", U"\uFFFD"},  // cut short at the end
        {"\xE2\x82"
         "x",
         U"\uFFFDx"},                 // cut short before a plain byte
        {"\xC0\xAF", U"\uFFFD"},      // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD"},  // a surrogate
        {"", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(eng::decodeUtf8(c.bytes), c.points);
    }
}

TEST(TextMeasure, ScalesWithSizeAndWrapsAtSpaces) {
    // Without the fonts the widths below mean nothing, so the test stops here.
    ASSERT_NE(eng::Font::get(eng::FontStyle::Normal), nullptr);
    ASSERT_NE(eng::Font::get(eng::FontStyle::Bold), nullptr);
    const glm::vec2 small = eng::measureText("Kick off", settings(20));
    const glm::vec2 big = eng::measureText("Kick off", settings(40));
    EXPECT_GT(small.x, 40.0f);
    EXPECT_NEAR(big.x, 2 * small.x, 0.01f);
    EXPECT_NEAR(big.y, 2 * small.y, 0.01f);
    EXPECT_GT(eng::measureText("Kick off", settings(40, eng::FontStyle::Bold)).x, big.x);
    EXPECT_EQ(eng::measureText("", settings(40)), glm::vec2(0.0f));

    eng::TextSettings narrow = settings(40);
    // Three quarters of the full width is too narrow for both words together but wide enough for
    // either alone, so exactly one break is expected.
    narrow.wrapWidth = big.x * 0.75f;
    const eng::TextLayout two = eng::layoutText(U"Kick off", narrow);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[0].end - two.lines[0].begin, 4u);  // "Kick", its space dropped
    // The first line counts with its full height and the second adds one line step.
    EXPECT_NEAR(two.height, two.lineHeight + two.lineStep, 1e-3f);
    // A word longer than the line breaks inside itself; explicit breaks always break.
    narrow.wrapWidth = 30;
    EXPECT_GT(eng::layoutText(U"Goalkeeper", narrow).lines.size(), 3u);
    // The final newline opens an empty third line.
    EXPECT_EQ(eng::layoutText(U"one\ntwo\n", settings(40)).lines.size(), 3u);
}

TEST(TextMeasure, BestFitIsTheLargestSizeThatFits) {
    const std::u32string text = U"Two goals to the big game";
    const glm::vec2 box{400, 120};
    // The search replaces the size in the settings, so 0 is just a placeholder. The limits are 10
    // and 150, and the last argument turns wrapping on.
    const int size = eng::bestFitSize(text, settings(0), 10, 150, box, true);
    // Repeats the layout independently at one given size, wrapped at the box width as in the
    // search.
    auto fits = [&](int s) {
        eng::TextSettings st = settings(static_cast<float>(s));
        st.wrapWidth = box.x;
        const eng::TextLayout l = eng::layoutText(text, st);
        return l.width <= box.x && l.height <= box.y;
    };
    EXPECT_GT(size, 10);
    // Staying strictly between the limits shows that the box decided the size. Only then does the
    // pair below, fitting at size and failing at size + 1, prove it is the largest.
    EXPECT_LT(size, 150);
    EXPECT_TRUE(fits(size));
    EXPECT_FALSE(fits(size + 1));
    // Short text would fit at more than 60, so the upper limit is returned.
    EXPECT_EQ(eng::bestFitSize(U"Go", settings(0), 10, 60, box, true), 60);
    // Nothing from 40 up fits a box 10 units high; the lower limit comes back anyway, so a caller
    // can't take the result as proof of a fit.
    EXPECT_EQ(eng::bestFitSize(text, settings(0), 40, 90, {50, 10}, false), 40);  // floor
}

class TextWidgetTest : public UiTest {
  protected:
    eng::Text* label(glm::vec2 size) {
        eng::GameObject* go = element("label", makeCanvas(),
                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
        return go->addComponent<eng::Text>();
    }
    // Fills a new mesh on each call, so vertex counts belong to the current settings alone.
    static eng::UiMesh mesh(eng::Text& t) {
        eng::UiMesh m;
        t.populate(m, {0.5f});
        return m;
    }
};

TEST_F(TextWidgetTest, GlyphQuadsAlignInsideTheRectangle) {
    eng::Text* t = label({600, 200});
    t->text = "AB C";
    t->fontSize = 60;
    t->alignment = eng::TextAnchor::MiddleCenter;
    const eng::UiMesh m = mesh(*t);
    ASSERT_EQ(m.vertices.size(), 3u * 4u);  // the space has no quad
    float lo = 1e9f, hi = -1e9f;
    for (const auto& v : m.vertices) {
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    // Around a centred pivot the left and right ends are opposite numbers, so their sum is near 0.
    EXPECT_NEAR(lo + hi, 0.0f, 6.0f);  // centred (side bearings make it not exact)
    EXPECT_EQ(t->mainTexture(), &eng::Font::atlas());

    t->outline = true;
    t->shadow = true;
    // Each effect is a further copy of the three glyph quads: 1 + 4 + 1 = 6 copies, or 72
    // vertices.
    EXPECT_EQ(mesh(*t).vertices.size(), 3u * 4u * 6u);  // shadow, 4 outline copies, the text
    t->outline = t->shadow = false;

    t->alignment = eng::TextAnchor::UpperLeft;
    lo = 1e9f;
    for (const auto& v : mesh(*t).vertices)
        lo = std::min(lo, v.position.x);
    // The left edge of a 600 wide rectangle is at -300; the slack of 6 units allows for the first
    // letter's side bearing.
    EXPECT_NEAR(lo, -300.0f, 6.0f);
}

TEST_F(TextWidgetTest, BestFitAndTruncationFollowTheRectangle) {
    eng::Text* t = label({300, 100});
    t->text = "Extra time offer";
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 20;
    t->resizeTextMaxSize = 120;
    // Neither limit is reached, so the rectangle decides the size and a larger one has room to
    // change it.
    const int fitted = t->resolvedFontSize();
    EXPECT_GT(fitted, 20);
    EXPECT_LT(fitted, 120);
    EXPECT_LE(t->currentLayout().height, 100.0f);
    // A bigger box allows a bigger size (the cached result follows the rectangle).
    t->rectTransform()->sizeDelta = {600, 200};
    // No frame runs after the resize; asking for the size must itself notice the new rectangle.
    EXPECT_GT(t->resolvedFontSize(), fitted);

    t->resizeTextForBestFit = false;
    t->fontSize = 60;
    t->text = "one\ntwo\nthree";
    t->rectTransform()->sizeDelta = {600, 150};  // room for two lines of 60
    const std::size_t glyphsOfTwoLines = 6;
    // The third line doesn't fit in 150 units and is dropped whole, leaving "one" and "two": 6
    // glyphs, 24 vertices.
    EXPECT_EQ(mesh(*t).vertices.size(), glyphsOfTwoLines * 4);
    t->verticalOverflow = eng::Text::VerticalOverflow::Overflow;
    // With overflow allowed, the 5 letters of "three" return, giving 11 glyphs and 44 vertices.
    EXPECT_EQ(mesh(*t).vertices.size(), (glyphsOfTwoLines + 5) * 4);
    EXPECT_EQ(t->preferredSize().y, t->currentLayout().height);
}

}  // namespace
