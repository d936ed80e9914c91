/*
 * Loads each typeface on first request and turns characters into metrics and atlas bitmaps with
 * stb_truetype. glyph looks in the font's own cache, and on a miss measures the character,
 * reserves a block in the atlas both fonts share and copies the coverage into its alpha channel.
 * The atlas grows by adding rows; once it can grow no further it is emptied and its generation
 * number goes up. Each font compares that number with its own on every glyph call and drops a
 * cache made for an earlier generation.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace eng {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;
// Empty pixels on each side of a glyph, so texture filtering does not blend in its neighbours.
constexpr int kPadding = 2;
constexpr std::size_t kMaxFontBytes = 32u << 20;
// Must stay in ascending order: bucketFor takes the first size that fits.
constexpr std::array<int, 10> kBuckets = {12, 16, 24, 32, 40, 48, 64, 80, 96, 128};

// Shelf packing from the bottom row up, so growing the texture only adds rows on top.
struct Atlas {
    Texture texture;
    // shelfX and shelfY are the next free corner; shelfHeight is the tallest block on the current
    // shelf.
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::uint32_t generation = 1;

    // Colour is white throughout and only alpha carries the glyph shape, so filtered edges do not
    // darken.
    Atlas() {
        texture.name = "ui-glyphs";
        texture.mipmaps = false;
        texture.resize(kAtlasWidth, kAtlasStartHeight);
        for (std::size_t i = 0; i < texture.pixels.size(); i += 4)
            texture.pixels[i] = texture.pixels[i + 1] = texture.pixels[i + 2] = 255;
    }

    // The width is fixed and rows are added at the end, so stored glyph pixel positions stay
    // valid; only their fraction of the texture height changes.
    void grow(int height) {
        const std::size_t old = texture.pixels.size();
        texture.pixels.resize(static_cast<std::size_t>(kAtlasWidth) * height * 4, 0);
        for (std::size_t i = old; i < texture.pixels.size(); i += 4)
            texture.pixels[i] = texture.pixels[i + 1] = texture.pixels[i + 2] = 255;
        texture.height = height;
        ++texture.version;
    }

    // Clears alpha alone, as the colour stays white, and keeps the current height. The new
    // generation tells both fonts that their stored positions no longer hold.
    void reset() {
        for (std::size_t i = 3; i < texture.pixels.size(); i += 4)
            texture.pixels[i] = 0;
        shelfX = shelfY = shelfHeight = 0;
        ++generation;
        ++texture.version;
    }

    // Space for a w x h block; false when even the largest atlas is full.
    bool allocate(int w, int h, int& x, int& y) {
        if (w > kAtlasWidth || h > kAtlasMaxHeight)
            return false;
        // A block that does not fit starts a new shelf above the tallest block of this one: at
        // shelfX 1000 a block 40 wide would pass 1024.
        if (shelfX + w > kAtlasWidth) {
            shelfY += shelfHeight;
            shelfX = shelfHeight = 0;
        }
        while (shelfY + h > texture.height) {
            if (texture.height >= kAtlasMaxHeight)
                return false;
            // Doubles the height from 512 through 1024 and 2048 up to 4096.
            grow(std::min(texture.height * 2, kAtlasMaxHeight));
        }
        x = shelfX;
        y = shelfY;
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

Atlas& sharedAtlas() {
    static Atlas atlas;
    return atlas;
}

}  // namespace

// stbtt_fontinfo points into the font data, so bytes must live as long as info and stay unchanged.
struct Font::Impl {
    std::string bytes;
    stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

Font* Font::get(FontStyle style) {
    static std::unique_ptr<Font> fonts[2];
    static bool tried[2] = {false, false};
    const int i = style == FontStyle::Bold ? 1 : 0;
    // Set before loading, so a failed font is tried and logged once and later calls return
    // nullptr.
    if (!tried[i]) {
        tried[i] = true;
        const std::string file =
            std::string(kFontFolder) + (i == 1 ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        auto impl = std::make_unique<Impl>();
        auto bytes = files::readAll(file, kMaxFontBytes);
        const auto* data = bytes ? reinterpret_cast<const unsigned char*>(bytes->data()) : nullptr;
        if (!bytes || stbtt_GetFontOffsetForIndex(data, 0) < 0) {
            log::error("font ", file, " cannot be read; texts are not drawn");
            return nullptr;
        }
        impl->bytes = std::move(*bytes);
        // Taken again after the move, because info must point into the string that Impl owns.
        const auto* owned = reinterpret_cast<const unsigned char*>(impl->bytes.data());
        if (!stbtt_InitFont(&impl->info, owned, stbtt_GetFontOffsetForIndex(owned, 0))) {
            log::error("font ", file, " is not a usable TrueType font; texts are not drawn");
            return nullptr;
        }
        std::unique_ptr<Font> font(new Font(std::move(impl)));
        font->style_ = style;
        // The scale for an em of 1, so any other size is a single multiplication in scale().
        font->emScale_ = stbtt_ScaleForMappingEmToPixels(&font->impl_->info, 1.0f);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font->impl_->info, &ascent, &descent, &gap);
        font->ascent_ = static_cast<float>(ascent);
        font->descent_ = static_cast<float>(descent);
        font->lineGap_ = static_cast<float>(gap);
        fonts[i] = std::move(font);
    }
    return fonts[i].get();
}

const Texture& Font::atlas() {
    return sharedAtlas().texture;
}

std::uint32_t Font::atlasGeneration() {
    return sharedAtlas().generation;
}

int Font::bucketFor(float pixels) {
    for (int b : kBuckets) {
        // The 5% slack accepts slight enlargement over a larger raster: 33 pixels uses 32, while
        // 34 uses 40. Sizes beyond the last bucket also use 128.
        if (pixels <= b * 1.05f)
            return b;
    }
    return kBuckets.back();
}

int Font::glyphIndex(char32_t c) {
    auto it = glyphIndex_.find(c);
    if (it != glyphIndex_.end())
        return it->second;
    // A character the font lacks gives index 0, the missing-glyph shape, and is cached like any
    // other.
    const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c));
    glyphIndex_.emplace(c, index);
    return index;
}

// Cached in unscaled font units, so one entry per character serves every text size.
float Font::advance(char32_t c, float size) {
    auto it = advance_.find(c);
    if (it == advance_.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, glyphIndex(c), &adv, &lsb);
        it = advance_.emplace(c, static_cast<float>(adv)).first;
    }
    return it->second * scale(size);
}

float Font::kerning(char32_t a, char32_t b, float size) {
    return static_cast<float>(
               stbtt_GetGlyphKernAdvance(&impl_->info, glyphIndex(a), glyphIndex(b))) *
           scale(size);
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not a clearing of the cache. Callers should not keep it across an atlas reset.
const Font::Glyph* Font::glyph(char32_t c, int bucket) {
    Atlas& atlas = sharedAtlas();
    // The other font may have reset the shared atlas since the last call.
    if (glyphsGeneration_ != atlas.generation) {
        glyphs_.clear();
        glyphsGeneration_ = atlas.generation;
    }
    // The bucket fills the upper 32 bits and the character the lower, so each pair has its own
    // key.
    const std::uint64_t key = (static_cast<std::uint64_t>(bucket) << 32) | c;
    auto it = glyphs_.find(key);
    // Empty glyphs are cached with width 0, so a space is measured only once per bucket.
    if (it != glyphs_.end())
        return it->second.width > 0 ? &it->second : nullptr;

    const int index = glyphIndex(c);
    const float s = scale(static_cast<float>(bucket));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, index, s, s, &x0, &y0, &x1, &y1);
    Glyph g;
    g.bucket = bucket;
    g.generation = atlas.generation;
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
        int ax = 0, ay = 0;
        // Padding goes on both sides: a 10 x 14 glyph reserves 14 x 18.
        if (!atlas.allocate(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
            // Full: start the atlas over; texts rebuild their glyphs from the next frame.
            log::warning("glyph atlas full; it is rebuilt");
            atlas.reset();
            glyphs_.clear();
            glyphsGeneration_ = atlas.generation;
            g.generation = atlas.generation;
            // After a reset this fails only for a block larger than the atlas can ever be; nothing
            // is cached then.
            if (!atlas.allocate(w + 2 * kPadding, h + 2 * kPadding, ax, ay))
                return nullptr;
        }
        std::vector<unsigned char> bitmap(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&impl_->info, bitmap.data(), w, h, w, s, s, index);
        g.x = ax + kPadding;
        g.y = ay + kPadding;
        g.width = w;
        g.height = h;
        g.left = static_cast<float>(x0);
        // stb measures y downwards from the baseline, so a descender with y1 = 3 gives bottom =
        // -3.
        g.bottom = static_cast<float>(-y1);
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                // stb rows run top-down; the texture's run bottom-up.
                atlas.texture.pixel(g.x + col, g.y + (h - 1 - row))[3] =
                    bitmap[static_cast<std::size_t>(row) * w + col];
            }
        }
        ++atlas.texture.version;
    }
    auto [pos, inserted] = glyphs_.emplace(key, g);
    (void)inserted;
    return pos->second.width > 0 ? &pos->second : nullptr;
}

}  // namespace eng
