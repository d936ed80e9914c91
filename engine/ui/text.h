#pragma once
// A text label: UTF-8 text in one of the two interface typefaces, aligned in its rectangle,
// wrapped or overflowing, optionally shrunk to fit (best fit between a minimum and a maximum
// size), with an optional outline and drop shadow.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// Horizontal (0, 0.5, 1) and vertical (1 top, 0.5, 0 bottom) alignment fractions.
glm::vec2 alignmentOf(TextAnchor anchor);

class Text : public Graphic {
  public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    std::string text;
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool outline = false;
    math::Color outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    float outlineWidth = 3.0f;  // canvas units
    bool shadow = false;
    math::Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{3.0f, -3.0f};

    // The size drawn this frame (the best-fit result when best fit is on).
    int resolvedFontSize();
    // Lines as drawn (wrapped at the rectangle, at the resolved size).
    const TextLayout& currentLayout();
    // Unwrapped size at `fontSize` (layout groups and callers sizing a label to its text).
    glm::vec2 preferredSize();

    const Texture* mainTexture() const override;
    void populate(UiMesh& mesh, const GraphicContext& context) override;

  protected:
    bool meshInputsChanged(const GraphicContext& context) override;

  private:
    struct Key {
        std::string text;
        FontStyle style;
        int minSize, maxSize;
        bool bestFit, wrap;
        float lineSpacing;
        glm::vec2 box;
        bool operator==(const Key&) const = default;
    };
    bool keyIsCurrent(const UiRect& r) const;
    void refresh();
    void refresh(const UiRect& r);

    struct QuadKey {
        UiRect rect;
        int bucket;
        std::uint32_t atlasGeneration;
        TextAnchor alignment;
        std::size_t lines;
        bool operator==(const QuadKey&) const = default;
    };
    struct GlyphQuad {
        UiRect rect;
        glm::vec4 pixels;  // atlas x, y, width, height
    };

    // What populate() reads beyond the laid-out lines (counted by `layoutVersion_`).
    struct MeshKey {
        std::uint64_t layoutVersion = 0;
        UiRect rect;
        int bucket = 0;
        std::uint32_t atlasGeneration = 0;
        int atlasWidth = 0, atlasHeight = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
        glm::vec4 color{0.0f};
        bool outline = false, shadow = false;
        glm::vec4 outlineColor{0.0f}, shadowColor{0.0f};
        float outlineWidth = 0.0f;
        glm::vec2 shadowOffset{0.0f};
        bool operator==(const MeshKey&) const = default;
    };

    Key key_{};
    MeshKey meshKey_{};
    std::uint64_t layoutVersion_ = 0;
    QuadKey quadKey_{};
    bool quadsValid_ = false;
    std::vector<GlyphQuad> quads_;
    bool valid_ = false;
    std::u32string chars_;
    int resolvedSize_ = 0;
    TextLayout layout_;
};

}  // namespace eng
