#pragma once
// A picture or a solid colour over the element's rectangle: a sprite, or with `cornerRadius`
// a rounded rectangle (a radius of half the height or more gives pill ends and circles). Filled
// images show `fillAmount` of themselves, cut horizontally, vertically or radially.
#include "engine/ui/graphic.h"

namespace eng {

class Sprite;

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    const Sprite* sprite = nullptr;
    float cornerRadius = 0.0f;      // canvas units; used when there is no sprite
    Type imageType = Type::Simple;  // "imageType" in content ("type" names the component)
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const Texture* mainTexture() const override;
    void populate(UiMesh& mesh, const GraphicContext& context) override;
    // Where the picture is drawn inside the rectangle (smaller with preserveAspect).
    UiRect drawRect() const;

  protected:
    bool meshInputsChanged(const GraphicContext& context) override;

  private:
    // What populate() reads, the sprite's fields and its texture's size included (painted
    // sprites and their textures may change in place).
    struct MeshKey {
        UiRect rect;
        glm::vec2 pivot{0.0f};
        glm::vec4 color{0.0f};
        const Sprite* sprite = nullptr;
        int spriteShape = 0;
        const Texture* texture = nullptr;
        int textureWidth = 0, textureHeight = 0;
        glm::vec4 uvRect{0.0f}, border{0.0f};
        float spritePixelsPerUnit = 0.0f;
        float cornerRadius = 0.0f;
        Type imageType = Type::Simple;
        FillMethod fillMethod = FillMethod::Horizontal;
        int fillOrigin = 0;
        float fillAmount = 0.0f;
        bool fillClockwise = false, preserveAspect = false;
        bool operator==(const MeshKey&) const = default;
    };
    MeshKey meshKey_;
    // Kept between builds so that a fill moving every frame allocates nothing.
    UiPolygonList parts_, cut_;
};

}  // namespace eng
