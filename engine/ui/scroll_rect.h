#pragma once
// A scroll view: dragging moves `content` inside `viewport` (this element when unset) along the
// enabled axes. Elastic content springs back past its edges, clamped content stops there; with
// inertia it coasts after release. The normalised position is 0 at the left / bottom end and
// 1 at the right / top end. Drag begin and end are events, so owners can snap pages themselves.
#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace eng {

class ScrollRect : public Component, public PointerHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UiEvent<> onBeginDrag;
    UiEvent<> onDrag;
    UiEvent<> onEndDrag;
    UiEvent<> onValueChanged;

    glm::vec2 velocity{0.0f};  // canvas units per second

    glm::vec2 normalizedPosition();
    void setNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float value);
    void setVerticalNormalizedPosition(float value);
    void stopMovement() { velocity = {0.0f, 0.0f}; }
    bool isDragging() const { return dragging_; }

    unsigned pointerEvents() const override {
        return pointer::BeginDrag | pointer::Drag | pointer::EndDrag;
    }
    void handleInitializePotentialDrag(const PointerEvent&) override { stopMovement(); }
    void handleBeginDrag(const PointerEvent& event) override;
    void handleDrag(const PointerEvent& event) override;
    void handleEndDrag(const PointerEvent& event) override;

  protected:
    void lateUpdate() override;
    void onDisable() override;

  private:
    RectTransform* viewRect() const;
    // Content and view bounds in the view's local units.
    void bounds(UiRect& view, UiRect& contentBounds) const;
    // How far the content is outside the view along each axis after moving it by `delta`.
    glm::vec2 overflow(glm::vec2 delta) const;
    glm::vec2 localPointer(glm::vec2 screen) const;
    void moveContentTo(glm::vec2 anchored);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    glm::vec2 lastNormalized_{-1.0f};
};

}  // namespace eng
