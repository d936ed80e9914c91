/*
 * Lays out a string and emits its glyphs as textured quads, caching each stage so that an
 * unchanged label costs little. refresh() decodes, fits and breaks the text only when the text,
 * font settings or box size differ from the kept key. meshInputsChanged() runs it first, then
 * compares the placement, colour and atlas values that populate() draws with. populate() turns
 * lines into glyph quads, keeps them, and copies them for the shadow, outline and fill.
 * Rasterising can restart or grow the shared atlas, so its generation and size take part in these
 * checks.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/reflect.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    registerEnum<FontStyle>({{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}}) &&
    registerEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}}) &&
    registerEnum<Text::HorizontalOverflow>({{"Wrap", Text::HorizontalOverflow::Wrap},
                                            {"Overflow", Text::HorizontalOverflow::Overflow}}) &&
    registerEnum<Text::VerticalOverflow>({{"Truncate", Text::VerticalOverflow::Truncate},
                                          {"Overflow", Text::VerticalOverflow::Overflow}}) &&
    reflect<Text, Graphic>("Text")
        .field("text", &Text::text)
        .field("fontStyle", &Text::fontStyle)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("lineSpacing", &Text::lineSpacing)
        .field("horizontalOverflow", &Text::horizontalOverflow)
        .field("verticalOverflow", &Text::verticalOverflow)
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .field("outline", &Text::outline)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth)
        .field("shadow", &Text::shadow)
        .field("shadowColor", &Text::shadowColor)
        .field("shadowOffset", &Text::shadowOffset);

// Scales the outline offset: a width of 3 moves each copy 2.55 along both axes, about 3.6 along
// the diagonal.
constexpr float kOutlineReach = 0.85f;

}  // namespace

glm::vec2 alignmentOf(TextAnchor anchor) {
    // Relies on the enum listing three columns per row, top row first. LowerCenter is 7: column 1
    // gives 0.5, row 2 gives 0.
    const int i = static_cast<int>(anchor);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

// Compared field by field, so the text is not copied to find out that it is the same.
bool Text::keyIsCurrent(const UiRect& r) const {
    // Has to mirror how refresh() fills the key. Without best fit both limits stand for fontSize,
    // so editing the unused minimum or maximum causes no new layout. Only the box size is
    // compared, so moving a label keeps its lines.
    return valid_ && key_.text == text && key_.style == fontStyle &&
           key_.minSize == (resizeTextForBestFit ? resizeTextMinSize : fontSize) &&
           key_.maxSize == (resizeTextForBestFit ? resizeTextMaxSize : fontSize) &&
           key_.bestFit == resizeTextForBestFit &&
           key_.wrap == (horizontalOverflow == HorizontalOverflow::Wrap) &&
           key_.lineSpacing == lineSpacing && key_.box == glm::vec2(r.width, r.height);
}

void Text::refresh() {
    refresh(rect());
}

void Text::refresh(const UiRect& r) {
    if (keyIsCurrent(r))
        return;
    // Field by field into the kept key and buffers, which keep their storage.
    Key& key = key_;
    key.text.assign(text);
    key.style = fontStyle;
    key.minSize = resizeTextForBestFit ? resizeTextMinSize : fontSize;
    key.maxSize = resizeTextForBestFit ? resizeTextMaxSize : fontSize;
    key.bestFit = resizeTextForBestFit;
    key.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    key.lineSpacing = lineSpacing;
    key.box = {r.width, r.height};
    // Stands in for the whole layout in the mesh key, which saves comparing the text a second
    // time.
    ++layoutVersion_;
    // Must come before the fitting and layout below, which work on the decoded characters.
    decodeUtf8(text, chars_);
    TextSettings st;
    st.style = fontStyle;
    st.lineSpacing = lineSpacing;
    resolvedSize_ = key.bestFit
                        ? bestFitSize(chars_, st, key.minSize, key.maxSize, key.box, key.wrap)
                        : fontSize;
    // A negative size is laid out as 0; populate() draws nothing for either.
    st.size = static_cast<float>(std::max(resolvedSize_, 0));
    if (key.wrap)
        st.wrapWidth = std::max(key.box.x, 0.0f);
    layoutText(chars_, st, layout_);
    // The quad key holds no text, so without this a new string in the same rectangle could be
    // drawn with the old glyphs.
    quadsValid_ = false;
    valid_ = true;
}

int Text::resolvedFontSize() {
    refresh();
    return resolvedSize_;
}

const TextLayout& Text::currentLayout() {
    refresh();
    return layout_;
}

// Measured straight from the fields, without the cached layout or the rectangle, so a label can be
// sized from the result without depending on its current size. Best fit is ignored.
glm::vec2 Text::preferredSize() {
    TextSettings st;
    st.style = fontStyle;
    st.size = static_cast<float>(fontSize);
    st.lineSpacing = lineSpacing;
    return measureText(text, st);
}

const Texture* Text::mainTexture() const {
    return &Font::atlas();
}

bool Text::meshInputsChanged(const GraphicContext& context) {
    const UiRect r = context.rectOf(*this);
    // Must run before the key is filled, since it updates the layout version and the resolved
    // size.
    refresh(r);
    MeshKey key;
    key.layoutVersion = layoutVersion_;
    key.rect = r;
    key.bucket = Font::bucketFor(static_cast<float>(resolvedSize_) * context.pixelsPerUnit);
    // Read before populate() rasterises anything. If that restarts the atlas, the next comparison
    // sees a new generation and asks for another rebuild.
    key.atlasGeneration = Font::atlasGeneration();
    const Texture& atlas = Font::atlas();
    // Texture coordinates are divided by the atlas size, so growth alone makes an existing mesh
    // stale.
    key.atlasWidth = atlas.width;
    key.atlasHeight = atlas.height;
    key.alignment = alignment;
    key.verticalOverflow = verticalOverflow;
    key.color = color.toVec4();
    key.outline = outline;
    key.shadow = shadow;
    key.outlineColor = outlineColor.toVec4();
    key.shadowColor = shadowColor.toVec4();
    key.outlineWidth = outlineWidth;
    key.shadowOffset = shadowOffset;
    if (key == meshKey_)
        return false;
    // A change is reported once; the next call with equal inputs returns false.
    meshKey_ = key;
    return true;
}

void Text::populate(UiMesh& mesh, const GraphicContext& context) {
    refresh();
    Font* font = Font::get(fontStyle);
    if (!font || layout_.lines.empty() || resolvedSize_ <= 0)
        return;
    const UiRect r = rect();
    const float size = static_cast<float>(resolvedSize_);
    const int bucket = Font::bucketFor(size * context.pixelsPerUnit);
    // Glyph metrics are in pixels of the rasterised bucket size. For size 40 and a bucket of 80,
    // each is halved to get canvas units.
    const float toUnits = size / static_cast<float>(bucket);
    const glm::vec2 align = alignmentOf(alignment);

    // Lines that do not fit the rectangle's height are dropped unless overflow is allowed.
    std::size_t shown = layout_.lines.size();
    if (verticalOverflow == VerticalOverflow::Truncate) {
        shown = 0;
        // With a line height of 40, a step of 50 and a rectangle 100 high, lines ending at 40 and
        // 90 fit and the one at 140 does not. The small tolerance keeps a last line that fits
        // exactly from being lost to rounding.
        while (shown < layout_.lines.size() &&
               layout_.lineHeight + shown * layout_.lineStep <= r.height + 1e-3f)
            ++shown;
    }
    // Besides saving work, this protects the unsigned subtraction below, which would wrap around
    // at zero.
    if (shown == 0)
        return;
    const float blockHeight = layout_.lineHeight + (shown - 1) * layout_.lineStep;
    // For a block of 60 in a rectangle of 100 starting at 0, the top is at 100, 80 or 60 for
    // upper, middle or lower. A block taller than the rectangle makes the difference negative, so
    // a middle one sticks out equally at both ends.
    const float blockTop = r.y + r.height - (r.height - blockHeight) * (1.0f - align.y);

    struct Pass {
        glm::vec2 offset;
        math::Color color;
    };
    // At most a shadow, four outline copies and the text itself: no storage to allocate.
    std::array<Pass, 6> passes;
    std::size_t passCount = 0;
    const float alpha = color.a;
    // Passes are listed back to front: shadow, outline, then the fill. Shadow and outline are
    // multiplied by the text's alpha, so they fade together with it.
    if (shadow)
        passes[passCount++] = {
            shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * alpha}};
    if (outline && outlineWidth > 0) {
        const math::Color oc{outlineColor.r, outlineColor.g, outlineColor.b,
                             outlineColor.a * alpha};
        // Four copies on the diagonals, each a full width along both axes, give every stroke an
        // outline of that width on all sides with half the fill of copies all around the circle.
        const float d = outlineWidth * kOutlineReach;
        for (glm::vec2 o : {glm::vec2(d, d), glm::vec2(-d, d), glm::vec2(d, -d), glm::vec2(-d, -d)})
            passes[passCount++] = {o, oc};
    }
    passes[passCount++] = {{0.0f, 0.0f}, color};

    // Glyph quads are kept while the layout, rectangle, size and atlas stay the same; each pass
    // copies them.
    const QuadKey quadKey{r, bucket, Font::atlasGeneration(), alignment, shown};
    if (!quadsValid_ || !(quadKey == quadKey_)) {
        quads_.clear();
        for (std::size_t li = 0; li < shown; ++li) {
            const TextLine& line = layout_.lines[li];
            const float baseline = blockTop - layout_.ascent - li * layout_.lineStep;
            // Each line is aligned by its own width, not by that of the widest line.
            float pen = r.x + (r.width - line.width) * align.x;
            for (std::size_t k = line.begin; k < line.end; ++k) {
                const char32_t c = chars_[k];
                if (const Font::Glyph* g = font->glyph(c, bucket)) {
                    // The source region stays in atlas pixels, because a later glyph in this loop
                    // may still change the atlas size.
                    quads_.push_back({{pen + g->left * toUnits, baseline + g->bottom * toUnits,
                                       g->width * toUnits, g->height * toUnits},
                                      glm::vec4(g->x, g->y, g->width, g->height)});
                }
                // The pen moves on even when there is no glyph to draw, which keeps the gap.
                pen += font->advance(c, size);
                // The last character is left out, as the one after it is not on this line.
                if (k + 1 < line.end)
                    pen += font->kerning(c, chars_[k + 1], size);
            }
        }
        // Rasterising may have restarted the atlas; then build again next frame.
        quadKey_ = quadKey;
        quadsValid_ = quadKey_.atlasGeneration == Font::atlasGeneration();
    }
    // Read the atlas size after rasterising: new glyphs may have grown it.
    const Texture& atlas = Font::atlas();
    const glm::vec4 toUv(1.0f / atlas.width, 1.0f / atlas.height, 1.0f / atlas.width,
                         1.0f / atlas.height);
    // A whole pass is added before the next one starts; going glyph by glyph would lay one
    // letter's outline over its neighbour's fill.
    for (std::size_t p = 0; p < passCount; ++p) {
        const Pass& pass = passes[p];
        for (const GlyphQuad& q : quads_) {
            UiRect moved = q.rect;
            moved.x += pass.offset.x;
            moved.y += pass.offset.y;
            mesh.addQuad(moved, q.pixels * toUv, pass.color);
        }
    }
}

}  // namespace eng
