/*
 * Computes element rectangles from anchors, pivot and size, and keeps the Transform's local
 * position in step with them. All of the geometry goes through the pure layout(); the setters
 * solve its formula backwards for the stored fields and then apply the result. applyLayoutIn()
 * remembers the position it last wrote, which is how it tells a direct Transform move from its
 * own.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_part.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    reflect<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);

}  // namespace

UiRect RectTransform::layout(const UiRect& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 piv,
                             glm::vec2 delta, glm::vec2 anchored, glm::vec2* pivotInParent) {
    // A parent 400 wide with anchors 0 and 1 and a delta of -20 gives 380. When both anchors are
    // equal the size is the delta alone.
    const glm::vec2 size = parent.size() * (aMax - aMin) + delta;
    if (pivotInParent) {
        *pivotInParent = parent.min() + parent.size() * (aMin + (aMax - aMin) * piv) + anchored;
    }
    // The pivot is the local origin, so the anchored position moves the element but does not
    // change this rectangle.
    return {-piv.x * size.x, -piv.y * size.y, size.x, size.y};
}

// Looks at the direct parent only. If that has no RectTransform, parentRect() is empty and the
// size comes from sizeDelta alone.
RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform().parent();
    return p ? ui::part<RectTransform>(p->gameObject()) : nullptr;
}

UiRect RectTransform::parentRect() const {
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : UiRect{};
}

// Climbs the whole chain of parents on each call and stores nothing, so field changes show at
// once.
UiRect RectTransform::rect() const {
    return layout(parentRect(), anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, nullptr);
}

glm::vec2 RectTransform::anchorReference() const {
    glm::vec2 at;
    layout(parentRect(), anchorMin, anchorMax, pivot, sizeDelta, {0.0f, 0.0f}, &at);
    return at;
}

void RectTransform::applyLayout() {
    if (const Canvas* canvas = ui::part<Canvas>(gameObject()); canvas && canvas->isRootCanvas())
        return;  // the canvas places itself on the screen
    applyLayoutIn(parentRect());
}

void RectTransform::applyLayoutIn(const UiRect& parent) {
    glm::vec2 reference;
    layout(parent, anchorMin, anchorMax, pivot, sizeDelta, {0.0f, 0.0f}, &reference);
    glm::vec3 local = transform().localPosition();
    // On the first pass there is no written position to compare with, so the stored
    // anchoredPosition wins. Later, with the reference at 200, a Transform moved to 250 reads back
    // as 50.
    if (synced_ && (local.x != lastLocal_.x || local.y != lastLocal_.y))
        anchoredPosition = glm::vec2(local.x, local.y) - reference;
    const glm::vec2 placed = reference + anchoredPosition;
    if (local.x != placed.x || local.y != placed.y) {
        local.x = placed.x;
        local.y = placed.y;
        transform().setLocalPosition(local);
    }
    lastLocal_ = placed;
    synced_ = true;
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    applyLayout();  // keep a pending direct Transform move from being read back later
    anchoredPosition = position;
    // Makes the next pass write the new value without comparing the Transform first.
    synced_ = false;
    applyLayout();
}

void RectTransform::setSize(glm::vec2 size) {
    const UiRect parent = parentRect();
    // The size formula of layout() solved for the delta: 380 in a parent of 400 with anchors 0 and
    // 1 gives -20.
    sizeDelta = size - parent.size() * (anchorMax - anchorMin);
    applyLayout();
}

void RectTransform::setRectInParent(glm::vec2 parentSpaceMin, glm::vec2 size) {
    const UiRect parent = parentRect();
    sizeDelta = size - parent.size() * (anchorMax - anchorMin);
    // Anchored positions refer to the pivot, not the corner. A left edge at 10, width 100 and
    // pivot 0.5 put the pivot at 60; with the anchor reference at 200 that stores -140.
    const glm::vec2 pivotAt = parentSpaceMin + size * pivot;
    setAnchoredPosition(pivotAt - anchorReference());
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    const UiRect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0.0f}), t.transformPoint({r.x, r.y + r.height, 0.0f}),
            t.transformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            t.transformPoint({r.x + r.width, r.y, 0.0f})};
}

UiRect RectTransform::screenRect() const {
    const auto c = worldCorners();
    // Taking the extremes of all four corners also covers a rotated element, whose box is then
    // larger than the element.
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const glm::vec3& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace eng
