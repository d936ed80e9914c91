/*
 * Scrolls a content rectangle inside a view by dragging, with coasting and a spring at the edges.
 * A drag notes where pointer and content began, and each drag event places the content from those
 * fixed points. lateUpdate() measures the velocity while the drag lasts and spends it afterwards,
 * then reports a changed scroll position. bounds() brings both rectangles into the view's local
 * space, where overflow() and the normalised positions are computed, and position changes go
 * through moveContentTo().
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_part.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    registerEnum<ScrollRect::MovementType>(
        {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
         {"Elastic", ScrollRect::MovementType::Elastic},
         {"Clamped", ScrollRect::MovementType::Clamped}}) &&
    reflect<ScrollRect>("ScrollRect")
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("onBeginDrag", &ScrollRect::onBeginDrag)
        .field("onDrag", &ScrollRect::onDrag)
        .field("onEndDrag", &ScrollRect::onEndDrag)
        .field("onValueChanged", &ScrollRect::onValueChanged);

// Rubber band: the further past the edge, the less the content follows.
float rubber(float overStretch, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // The result grows ever more slowly and stays below viewSize. In a view of 500, a stretch of
    // 100 gives (1 - 1 / 1.11) * 500, about 49.5.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// Steps a critically damped spring towards `target`. `velocity` is carried from call to call by
// the caller, and `e` approximates exp(-x), which keeps long frames stable.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; it then lands exactly
    // there and stops, so the spring does not swing back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get())
        return v;
    return ui::part<RectTransform>(gameObject());
}

void ScrollRect::bounds(UiRect& view, UiRect& contentBounds) const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    view = v ? v->rect() : UiRect{};
    // Equal rectangles make overflow() zero, so nothing moves while either part is missing.
    if (!v || !c) {
        contentBounds = view;
        return;
    }
    // Going through world corners takes in the content's own scale and rotation; the result is the
    // box around them in view space.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : c->worldCorners()) {
        const glm::vec2 p(v->transform().inverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    contentBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Returns the correction that would bring the content back to the edge after a trial move by
// `delta`, or zero where it covers the view. Nothing is moved here.
glm::vec2 ScrollRect::overflow(glm::vec2 delta) const {
    UiRect view, cb;
    bounds(view, cb);
    cb.x += delta.x;
    cb.y += delta.y;
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float vMin = view.min()[axis], vMax = view.max()[axis];
        float cMin = cb.min()[axis], cMax = cb.max()[axis];
        // Content smaller than the view sits at its start (left / top) edge.
        const float extra = (vMax - vMin) - (cMax - cMin);
        // The missing length is added on the right or at the bottom. Content from 10 to 70 in a
        // view from 0 to 100 counts as 10 to 110, so the correction is -10 and it returns to the
        // left edge.
        if (extra > 0) {
            if (axis == 0) {
                cMax += extra;
            } else {
                cMin -= extra;
            }
        }
        // The content now counts as at least as long as the view, so a gap can open at one end
        // only.
        if (cMin > vMin) {
            out[axis] = vMin - cMin;
        } else if (cMax < vMax) {
            out[axis] = vMax - cMax;
        }
    }
    return out;
}

// 0 means the left or bottom edges meet, 1 the right or top ones. A view from 0 to 100 over
// content from -50 to 250 has a span of 200 and gives 50 / 200 = 0.25.
glm::vec2 ScrollRect::normalizedPosition() {
    UiRect view, cb;
    bounds(view, cb);
    glm::vec2 n(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float span = cb.size()[axis] - view.size()[axis];
        // Without room to scroll there is nothing to divide by, so the answer is 0 or 1 by the
        // side the content lies on.
        if (span <= 0) {
            n[axis] = view.min()[axis] > cb.min()[axis] ? 1.0f : 0.0f;
            continue;
        }
        n[axis] = (view.min()[axis] - cb.min()[axis]) / span;
    }
    return n;
}

void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v)
        return;
    UiRect view, cb;
    bounds(view, cb);
    glm::vec2 move(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float span = cb.size()[axis] - view.size()[axis];
        // The inverse of normalizedPosition(): 0.25 of a span of 200 puts the content's lower edge
        // 50 below the view's.
        const float wantedMin = view.min()[axis] - position[axis] * std::max(span, 0.0f);
        move[axis] = wantedMin - cb.min()[axis];
    }
    // Moves are in view units; the content's parent is normally the view itself.
    const glm::vec3 worldMove = v->transform().transformVector({move.x, move.y, 0.0f});
    Transform* parent = c->transform().parent();
    // The anchored position is measured in the parent's space. The move is a displacement, so it
    // is converted as a vector, without the parent's origin.
    const glm::vec3 local = parent ? parent->inverseTransformVector(worldMove) : worldMove;
    moveContentTo(c->anchoredPosition + glm::vec2(local));
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
    setNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    setNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::moveContentTo(glm::vec2 anchored) {
    if (RectTransform* c = content.get())
        c->setAnchoredPosition(anchored);
}

// The view's own depth is used so that the converted point lies in the view's plane.
glm::vec2 ScrollRect::localPointer(glm::vec2 screen) const {
    RectTransform* v = viewRect();
    if (!v)
        return screen;
    return glm::vec2(
        v->transform().inverseTransformPoint({screen.x, screen.y, v->transform().position().z}));
}

void ScrollRect::handleBeginDrag(const PointerEvent& event) {
    RectTransform* c = content.get();
    if (!c)
        return;
    dragging_ = true;
    stopMovement();
    // From where the press began, so the content stays under the finger past the threshold.
    pointerStart_ = localPointer(event.pressPosition);
    contentStart_ = c->anchoredPosition;
    onBeginDrag.invoke(gameObject());
}

void ScrollRect::handleDrag(const PointerEvent& event) {
    RectTransform* c = content.get();
    if (!dragging_ || !c)
        return;
    // Measured from the start of the drag rather than the last event, so the edge resistance is
    // applied once to the raw distance and does not pile up.
    glm::vec2 delta = localPointer(event.position) - pointerStart_;
    if (!horizontal)
        delta.x = 0;
    if (!vertical)
        delta.y = 0;
    glm::vec2 target = contentStart_ + delta;
    const glm::vec2 offset = overflow(target - c->anchoredPosition);
    UiRect view, cb;
    bounds(view, cb);
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            // The full offset would put the content on the edge; taking the rubber value off
            // leaves it partly past. An offset of -100 in a view of 500 becomes about -50.5, so
            // 49.5 of the stretch remains.
            if (offset[axis] != 0)
                target[axis] += offset[axis] - rubber(offset[axis], view.size()[axis]);
        }
    } else if (movementType == MovementType::Clamped) {
        target += offset;
    }
    moveContentTo(target);
    onDrag.invoke(gameObject());
}

void ScrollRect::handleEndDrag(const PointerEvent&) {
    // An end without a begun drag, for example after onDisable(), raises no event.
    if (!dragging_)
        return;
    dragging_ = false;
    onEndDrag.invoke(gameObject());
}

void ScrollRect::onDisable() {
    dragging_ = false;
    stopMovement();
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c)
        return;
    const float dt = Time::unscaledDeltaTime();
    glm::vec2 position = c->anchoredPosition;
    if (!dragging_ && dt > 0) {
        const glm::vec2 offset = overflow({0.0f, 0.0f});
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over from coasting on that axis. It starts from the
            // current velocity, so a flick carries on outwards before it turns back.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity[axis];
                position[axis] = smoothDamp(position[axis], position[axis] + offset[axis], speed,
                                            elasticity, dt);
                velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second. With 0.25, two steps of
                // half a second keep 0.5 each, the same 0.25 as one full step.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[axis]) < 1.0f)
                    velocity[axis] = 0;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        // Checked after coasting, so the position written this frame is already back at the edge.
        if (movementType == MovementType::Clamped)
            position += overflow(position - c->anchoredPosition);
        if (position != c->anchoredPosition)
            moveContentTo(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Blends in the measured speed, by 0.2 at a frame of 0.02 s and fully from 0.1 s. A finger
        // held still lets the velocity fade, so letting go then does not fling the content.
        const glm::vec2 v = (c->anchoredPosition - previousPosition_) / dt;
        velocity = velocity + (v - velocity) * std::min(dt * 10.0f, 1.0f);
    }
    // Updated outside drags as well, so the first frame of a drag measures only its own movement.
    previousPosition_ = c->anchoredPosition;
    const glm::vec2 n = normalizedPosition();
    // Compared once per frame, so drags, coasting, setters and size changes all report through
    // here, with at most one event a frame.
    if (n != lastNormalized_) {
        lastNormalized_ = n;
        onValueChanged.invoke(gameObject());
    }
}

}  // namespace eng
