#pragma once
// Lines up the active children left to right (or right to left) with `spacing` between them,
// inside the padding, aligned by `childAlignment`. Children keep their own size unless the group
// controls it; controlled sizes with force-expand share the free room equally.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace eng {

class RectTransform;

class HorizontalLayoutGroup : public Component {
  public:
    static constexpr UiPart kUiPart = UiPart::LayoutGroup;
    UiPart uiPart() const final { return kUiPart; }

    float spacing = 0.0f;
    glm::vec4 padding{0.0f};  // left, right, top, bottom
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    // Positions the children now (the interface system calls it before every layout pass).
    void arrange();

  private:
    // Kept between passes so that arranging allocates nothing.
    std::vector<RectTransform*> children_;
    std::vector<glm::vec2> sizes_;
};

}  // namespace eng
