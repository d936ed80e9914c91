#pragma once
// Base of everything the interface draws. `color` (with alpha) is a plain field so animation
// tracks can drive it; buttons tint a graphic through its state tint without touching it.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

class Texture;

struct GraphicContext {
    float pixelsPerUnit = 1.0f;  // window pixels per local unit (text picks its glyph size)
};

class Graphic : public Component {
  public:
    math::Color color = math::Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return gameObject().getComponent<RectTransform>(); }
    UiRect rect() const;

    UiPart uiPart() const final { return UiPart::Graphic; }

    virtual const Texture* mainTexture() const { return nullptr; }
    // Geometry in local units, coloured (the system applies tint and group alpha).
    virtual void populate(UiMesh& mesh, const GraphicContext& context) = 0;
    // Whether a point in local units hits this graphic (its rectangle by default).
    virtual bool hitsLocalPoint(glm::vec2 local) const { return rect().contains(local); }

    math::Color stateTint() const { return stateTint_; }
    void setStateTint(math::Color tint) { stateTint_ = tint; }

  private:
    math::Color stateTint_ = math::Color::white();
};

}  // namespace eng
