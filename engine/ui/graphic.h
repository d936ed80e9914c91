#pragma once
// Base of everything the interface draws. `color` (with alpha) is a plain field so animation
// tracks can drive it; buttons tint a graphic through its state tint without touching it.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_part.h"

namespace eng {

class Texture;

class ModelPreview;

struct GraphicContext {
    float pixelsPerUnit = 1.0f;  // window pixels per local unit (text picks its glyph size)
    // The element's rect() when the caller has it already (the interface walks do).
    const UiRect* rect = nullptr;

    UiRect rectOf(const class Graphic& g) const;
};

class Graphic : public Component {
  public:
    math::Color color = math::Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return ui::part<RectTransform>(gameObject()); }
    UiRect rect() const;

    static constexpr UiPart kUiPart = UiPart::Graphic;
    UiPart uiPart() const final { return kUiPart; }

    virtual const Texture* mainTexture() const { return nullptr; }
    // Geometry in local units, coloured (the system applies tint and group alpha).
    virtual void populate(UiMesh& mesh, const GraphicContext& context) = 0;
    // Whether a point in local units hits this graphic (its rectangle by default).
    bool hitsLocalPoint(glm::vec2 local) const { return hitsLocalPoint(local, rect()); }
    // The same with the element's rect() at hand.
    virtual bool hitsLocalPoint(glm::vec2 local, const UiRect& rect) const {
        return rect.contains(local);
    }
    // The one graphic drawn as a 3D model instead of triangles.
    virtual ModelPreview* asModelPreview() { return nullptr; }

    // populate()'s geometry, kept from frame to frame and made again only when something it is
    // made from has changed.
    const UiMesh& mesh(const GraphicContext& context);
    // mesh() in window pixels through a flat world matrix (its x and y columns and its origin)
    // with the tint applied to colour and `alpha` to opacity; kept while none of that changes.
    const std::vector<UiVertex>& placedVertices(const GraphicContext& context, glm::vec2 ax,
                                                glm::vec2 ay, glm::vec2 origin, math::Color tint,
                                                float alpha);

    math::Color stateTint() const { return stateTint_; }
    void setStateTint(math::Color tint) { stateTint_ = tint; }

  protected:
    // Takes note of everything populate() reads and tells whether any of it differs from the
    // last note. A kind of graphic that leaves something out would not show that change; the
    // default notes nothing and has its geometry made every frame.
    virtual bool meshInputsChanged(const GraphicContext&) { return true; }

  private:
    math::Color stateTint_ = math::Color::white();
    UiMesh mesh_;
    bool meshMade_ = false;
    std::uint64_t meshVersion_ = 0;
    struct PlacedKey {
        std::uint64_t meshVersion = 0;
        glm::vec2 ax{0.0f}, ay{0.0f}, origin{0.0f};
        glm::vec4 tint{0.0f};
        float alpha = 0.0f;
        bool operator==(const PlacedKey&) const = default;
    };
    PlacedKey placedKey_;
    std::vector<UiVertex> placed_;
};

}  // namespace eng
