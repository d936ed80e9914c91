/*
 * Places the active children of an element side by side in its padded rectangle. arrange() works
 * in two passes: the first settles each child's size and adds up the row, the second places the
 * children from left to right, since alignment needs the total before the first position is known.
 * The two member vectors are refilled on each call and run in parallel, one size per child.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_part.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    reflect<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .field("spacing", &HorizontalLayoutGroup::spacing)
        .field("padding", &HorizontalLayoutGroup::padding)
        .field("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight)
        .field("reverseArrangement", &HorizontalLayoutGroup::reverseArrangement);

}  // namespace

void HorizontalLayoutGroup::arrange() {
    const RectTransform* own = ui::part<RectTransform>(gameObject());
    if (!own)
        return;
    std::vector<RectTransform*>& children = children_;
    children.clear();
    for (Transform* t : transform().children()) {
        GameObject& go = t->gameObject();
        // Inactive children are left out altogether, so they leave no gap in the row.
        if (!go.activeSelf())
            continue;
        if (RectTransform* rt = ui::part<RectTransform>(go))
            children.push_back(rt);
    }
    if (reverseArrangement)
        std::reverse(children.begin(), children.end());
    // Also keeps the divisions by n below from dividing by zero.
    if (children.empty())
        return;

    const UiRect r = own->rect();
    // Padding is left, right, top, bottom while y points up, so the bottom value shifts the origin
    // and the top one only shortens the height.
    const UiRect inner{r.x + padding.x, r.y + padding.w, r.width - padding.x - padding.y,
                       r.height - padding.z - padding.w};
    const glm::vec2 align = alignmentOf(childAlignment);
    const auto n = static_cast<float>(children.size());
    // Equal width per child once the gaps are taken off: 280 units with spacing 20 and three
    // children give (280 - 40) / 3 = 80.
    const float share = (inner.width - spacing * (n - 1)) / n;

    std::vector<glm::vec2>& sizes = sizes_;
    sizes.clear();
    float total = 0;
    for (RectTransform* c : children) {
        glm::vec2 s = c->size();
        if (childControlWidth && childForceExpandWidth) {
            s.x = std::max(share, 0.0f);
        } else if (childControlWidth) {
            // Labels take the width of their text.
            if (Text* text = c->gameObject().getComponent<Text>())
                s.x = text->preferredSize().x;
        }
        // Children stand side by side, so height is not shared: each gets the full inner height.
        if (childControlHeight && childForceExpandHeight)
            s.y = inner.height;
        sizes.push_back(s);
        total += s.x;
    }
    total += spacing * (n - 1);
    // Force-expand without size control spreads the free room between the slots instead.
    float gap = spacing;
    // A row that is too wide makes the free room negative, so with align.x at 0.5 it sticks out
    // equally on both sides.
    float x = inner.x + (inner.width - total) * align.x;
    // Three children of 60 with spacing 10 in 290 units leave 90 free: the gap grows to 40 and the
    // row starts 15 in, leaving 15 at the other end too. The horizontal alignment has no effect
    // here.
    if (childForceExpandWidth && !childControlWidth && total < inner.width) {
        gap = spacing + (inner.width - total) / n;
        x = inner.x + (gap - spacing) * 0.5f;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 s = sizes[i];
        const float y = inner.y + (inner.height - s.y) * align.y;
        children[i]->setRectInParent({x, y}, s);
        x += s.x + gap;
    }
}

}  // namespace eng
