#pragma once
// The rectangle of an interface element, laid out in its parent's rectangle: anchors (fractions
// of the parent's rectangle), a pivot (fraction of its own), the pivot's offset from the anchor
// point and the size beyond the anchors' span. Units are canvas units; the canvas maps them to
// window pixels, so world positions of interface objects are pixels.
//
// The object's Transform stays the real pose: layout writes the local position from
// `anchoredPosition`, and a local position set directly on the Transform is read back into
// `anchoredPosition` at the next layout pass.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace eng {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
  public:
    static constexpr UiPart kUiPart = UiPart::RectTransform;
    UiPart uiPart() const final { return kUiPart; }

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Own rectangle in local units, relative to the pivot.
    UiRect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // The rectangle of the nearest parent with a RectTransform (empty at the origin without one).
    UiRect parentRect() const;
    RectTransform* parentRectTransform() const;
    // World corners (window pixels under a canvas): bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> worldCorners() const;
    // Smallest window rectangle holding the corners.
    UiRect screenRect() const;

    // Setters that update the Transform at once (plain field writes apply at the next layout).
    void setAnchoredPosition(glm::vec2 position);
    void setSize(glm::vec2 size);
    // Places the rectangle at `parentSpaceMin` with `size` inside the parent rectangle, whatever
    // the anchors (layout groups use this).
    void setRectInParent(glm::vec2 parentSpaceMin, glm::vec2 size);

    // The own rectangle for a parent rectangle the caller already has (the layout walk).
    UiRect rectIn(const UiRect& parent) const {
        return layout(parent, anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, nullptr);
    }

    // Writes the local position from the anchored position (or adopts a direct Transform move).
    void applyLayout();
    // The same inside `parent`, the parent's rect(); the Transform is written only when the
    // place differs, so a still interface keeps its world matrices.
    void applyLayoutIn(const UiRect& parent);

    // Pure layout: the local rectangle and the pivot's position in the parent's local space.
    static UiRect layout(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                         glm::vec2 pivot, glm::vec2 sizeDelta, glm::vec2 anchoredPosition,
                         glm::vec2* pivotInParent);

  protected:
    void awake() override { applyLayout(); }

  private:
    glm::vec2 anchorReference() const;
    glm::vec2 lastLocal_{0.0f};
    bool synced_ = false;
};

}  // namespace eng
