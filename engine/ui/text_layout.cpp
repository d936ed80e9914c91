/*
 * Decodes UTF-8 into code points, breaks them into measured lines and searches for the largest
 * font size that fits a box. Text is decoded first because wrapping and line ranges count code
 * points, not bytes. The overloads that return a value wrap those that fill a caller's object,
 * which is cleared on entry so its storage can serve again. Measuring and size fitting both go
 * through layoutText, so their sizes follow the same line breaks.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

namespace eng {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    decodeUtf8(s, out);
    return out;
}

void decodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    // One byte yields at most one code point, so this single reserve is enough for the whole
    // string.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            // The lead byte keeps its payload bits and each continuation byte adds six: C3 A9
            // starts with 0x03 here and becomes (0x03 << 6) | 0x29 = 0xE9.
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            // A continuation byte without a lead, or a byte from 0xF8 up, cannot start a sequence;
            // each such byte gives its own U+FFFD.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(extra) + 1;
        std::size_t j = 1;
        for (; j < length; ++j) {
            if (i + j >= s.size() || (static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80)
                break;
            c = (c << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
        }
        if (j < length) {  // cut short: drop what was read
            out.push_back(0xFFFD);
            // The byte that broke the sequence is not consumed, so E2 82 41 gives U+FFFD and then
            // 'A'. j is at least 1, so the loop moves on.
            i += j;
            continue;
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        // The table is indexed by the number of continuation bytes: C0 80 decodes to 0, below the
        // two-byte minimum 0x80, and both bytes become one U+FFFD.
        if (c < minimum[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out.push_back(0xFFFD);
            i += length;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

TextLayout layoutText(const std::u32string& text, const TextSettings& st) {
    TextLayout layout;
    layoutText(text, st, layout);
    return layout;
}

void layoutText(const std::u32string& text, const TextSettings& st, TextLayout& layout) {
    layout.lines.clear();
    // Zeroed before the early return, so a missing font or empty text leaves no lines and no size
    // from an earlier use of the object.
    layout.width = layout.height = layout.lineStep = layout.ascent = layout.lineHeight = 0;
    Font* font = Font::get(st.style);
    if (!font || text.empty())
        return;
    layout.lineHeight = font->lineHeight(st.size);
    layout.lineStep = layout.lineHeight * st.lineSpacing;
    layout.ascent = font->ascent(st.size);

    // Pen movement from glyph k to the next one, kerning included; the last code point has no
    // follower to kern with.
    auto advanceAt = [&](std::size_t k) {
        float a = font->advance(text[k], st.size);
        if (k + 1 < text.size())
            a += font->kerning(text[k], text[k + 1], st.size);
        return a;
    };
    // Closes the line [begin, end). Trailing spaces leave both range and width, and the last
    // remaining glyph counts without kerning because nothing follows it on the line.
    auto finish = [&](std::size_t begin, std::size_t end) {
        while (end > begin && text[end - 1] == U' ')
            --end;
        float w = 0;
        for (std::size_t k = begin; k < end; ++k)
            w += k + 1 < end ? advanceAt(k) : font->advance(text[k], st.size);
        layout.lines.push_back({begin, end, w});
        layout.width = std::max(layout.width, w);
    };

    std::size_t lineBegin = 0;
    std::size_t lastBreak = std::string::npos;  // index after the last space on this line
    float x = 0;
    // Runs one step past the text so that its end closes the last line just as a newline does;
    // "a\n" therefore gives two lines, the second empty.
    for (std::size_t k = 0; k <= text.size(); ++k) {
        if (k == text.size() || text[k] == U'\n') {
            finish(lineBegin, k);
            lineBegin = k + 1;
            lastBreak = std::string::npos;
            x = 0;
            continue;
        }
        const float a = advanceAt(k);
        const bool space = text[k] == U' ';
        // Spaces do not cause a wrap, they hang over the edge and finish() trims them. Requiring k
        // > lineBegin puts at least one glyph on a line, however narrow the width.
        if (!space && x + font->advance(text[k], st.size) > st.wrapWidth && k > lineBegin) {
            if (lastBreak != std::string::npos && lastBreak > lineBegin) {
                finish(lineBegin, lastBreak);
                lineBegin = lastBreak;
            } else {
                finish(lineBegin, k);
                lineBegin = k;
            }
            lastBreak = std::string::npos;
            x = 0;
            // The glyphs carried over from the old line are measured again. With 10-unit glyphs,
            // no kerning and a wrap width of 45, "aa bbb" overflows at the second b: "aa" is
            // closed and x restarts at 10 for the first b.
            for (std::size_t m = lineBegin; m < k; ++m)
                x += advanceAt(m);
        }
        x += a;
        if (space)
            lastBreak = k + 1;
    }
    const auto n = static_cast<float>(layout.lines.size());
    // The first line takes its full height and each further one a step: three lines of height 20
    // with spacing 1.5 give 20 + 2 * 30 = 80.
    layout.height = n > 0 ? layout.lineHeight + (n - 1) * layout.lineStep : 0;
}

glm::vec2 measureText(std::string_view text, const TextSettings& settings) {
    const TextLayout layout = layoutText(decodeUtf8(text), settings);
    return {layout.width, layout.height};
}

int bestFitSize(const std::u32string& text, TextSettings st, int minSize, int maxSize,
                glm::vec2 box, bool wrap) {
    if (maxSize < minSize)
        maxSize = minSize;
    // Kept between calls: a best-fit label whose text changes every frame allocates nothing.
    static thread_local TextLayout layout;
    // Lays the text out at one size, changing the by-value copy of the settings. Without wrapping
    // the infinite width leaves newlines as the sole breaks; the small tolerance absorbs float
    // rounding at the box edge.
    auto fits = [&](int size) {
        st.size = static_cast<float>(size);
        st.wrapWidth = wrap ? box.x : std::numeric_limits<float>::infinity();
        layoutText(text, st, layout);
        return layout.width <= box.x + 1e-3f && layout.height <= box.y + 1e-3f;
    };
    if (fits(maxSize))
        return maxSize;
    // Binary search: fitting is monotone in the size (a smaller size never needs more room).
    int lo = minSize, hi = maxSize;  // lo fits or is the floor; hi does not fit
    // For 10 to 40 with 22 the largest that fits, the probes after 40 are 25, 17, 21, 23 and 22,
    // ending at lo = 22. minSize itself is not probed, so it comes back even when it does not fit.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

}  // namespace eng
