#pragma once
// What a player sees of an interface element: whether a label draws all of its lines, where its
// letters are on the window, and whether two elements cover each other.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace uifit {

// Lines a label's rectangle leaves out (a label that truncates does not draw them).
inline int droppedLines(eng::Text& label) {
    if (label.text.empty() || label.verticalOverflow == eng::Text::VerticalOverflow::Overflow)
        return 0;
    const eng::TextLayout& layout = label.currentLayout();
    const float height = label.rect().height;
    std::size_t shown = 0;
    while (shown < layout.lines.size() &&
           layout.lineHeight + static_cast<float>(shown) * layout.lineStep <= height + 1e-3f)
        ++shown;
    return static_cast<int>(layout.lines.size() - shown);
}

// Window rectangle (pixels, origin bottom left) of the lines a label draws.
inline eng::UiRect ink(eng::Text& label) {
    const eng::TextLayout& layout = label.currentLayout();
    const eng::UiRect local = label.rect();
    const eng::UiRect window = label.rectTransform()->screenRect();
    const float k = local.width > 0 ? window.width / local.width : 1.0f;
    const glm::vec2 align = eng::alignmentOf(label.alignment);
    const float w = layout.width;
    const float h =
        layout.lines.empty()
            ? 0.0f
            : layout.lineHeight + static_cast<float>(layout.lines.size() - 1) * layout.lineStep;
    return {window.x + (local.width - w) * align.x * k, window.y + (local.height - h) * align.y * k,
            w * k, h * k};
}

inline eng::UiRect windowRect(const eng::GameObject& go) {
    const auto* rt = go.getComponent<eng::RectTransform>();
    return rt ? rt->screenRect() : eng::UiRect{};
}

inline bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

inline bool inside(const eng::UiRect& inner, const eng::UiRect& outer) {
    const float e = 0.5f;  // a rounding pixel
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// Paths (below `root`) of the shown labels under `root` that leave lines out.
inline std::vector<std::string> labelsMissingLines(const eng::GameObject& root) {
    std::vector<std::string> out;
    for (eng::Text* label : root.getComponentsInChildren<eng::Text>()) {
        if (label->enabled() && droppedLines(*label) > 0)
            out.push_back(label->gameObject().name + ": \"" + label->text + "\"");
    }
    return out;
}

}  // namespace uifit
