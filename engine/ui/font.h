#pragma once
// The interface's two typefaces (DejaVu Sans and Sans Bold, read once from the system font
// folder) and the glyph atlas they share. Glyphs are rasterised on first use at a few pixel
// sizes and scaled between them, so any text size stays sharp enough without one atlas per size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

enum class FontStyle { Normal, Bold };

class Font {
  public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // atlas pixels (y from the bottom)
        float left = 0, bottom = 0;               // quad offset from the pen, bucket pixels, y up
        int bucket = 0;
        std::uint32_t generation = 0;
    };

    // nullptr when the font file cannot be read (logged once).
    static Font* get(FontStyle style);
    // The atlas texture both fonts draw from.
    static const Texture& atlas();
    static std::uint32_t atlasGeneration();
    // The rasterisation size used for text drawn at `pixels` per em.
    static int bucketFor(float pixels);

    // Metrics for a size in units per em.
    float ascent(float size) const { return ascent_ * scale(size); }
    float descent(float size) const { return descent_ * scale(size); }  // below the baseline: < 0
    float lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * scale(size); }
    float advance(char32_t c, float size);
    float kerning(char32_t a, char32_t b, float size);
    // The glyph rasterised at `bucket` pixels per em; nullptr for empty glyphs (spaces).
    const Glyph* glyph(char32_t c, int bucket);

    ~Font();

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    float scale(float size) const { return size * emScale_; }
    int glyphIndex(char32_t c);

    std::unique_ptr<Impl> impl_;
    float emScale_ = 0;                             // em size 1 in font units
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
    FontStyle style_ = FontStyle::Normal;
    std::unordered_map<char32_t, int> glyphIndex_;
    std::unordered_map<char32_t, float> advance_;  // font units
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::uint32_t glyphsGeneration_ = 0;
};

}  // namespace eng
