#pragma once
// Breaking UTF-8 text into lines and measuring it, shared by the text widget, layout and tests.
#include <glm/vec2.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font.h"

namespace eng {

// Code points of UTF-8 text; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
// The same into `out`, keeping its storage (labels that change every frame allocate nothing).
void decodeUtf8(std::string_view text, std::u32string& out);

struct TextLine {
    std::size_t begin = 0, end = 0;  // code point range, trailing spaces excluded
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;     // widest line
    float height = 0;    // all lines
    float lineStep = 0;  // baseline to baseline
    float ascent = 0;
    float lineHeight = 0;
};

struct TextSettings {
    FontStyle style = FontStyle::Normal;
    float size = 40;
    float lineSpacing = 1;
    // Lines wrap at spaces (or inside words longer than a line) beyond this width.
    float wrapWidth = std::numeric_limits<float>::infinity();
};

TextLayout layoutText(const std::u32string& text, const TextSettings& settings);
void layoutText(const std::u32string& text, const TextSettings& settings, TextLayout& out);
// Size of UTF-8 text in canvas units.
glm::vec2 measureText(std::string_view text, const TextSettings& settings);
// The largest whole size in [minSize, maxSize] at which the text fits `box` (wrapping at the
// box width when `wrap`); minSize when none does.
int bestFitSize(const std::u32string& text, TextSettings settings, int minSize, int maxSize,
                glm::vec2 box, bool wrap);

}  // namespace eng
