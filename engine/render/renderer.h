#pragma once
// Base of everything drawn in the 3D scene. A renderer has a list of materials (one per
// sub-mesh), world bounds, and is visible while its bounds touch any enabled camera's frustum
// (worked out when asked, so it also holds headless).
//
// Content fields shared by every renderer:
//   "material": "Name" or "materials": ["Body", "Shirt"], "sortingOrder": 0
// Code reads `sharedMaterial()` to look and `material()` / `materials()` to change the
// renderer's own copies (made on first use, like per-renderer material instances).
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace eng {

class Camera;
struct CameraView;
class RenderList;
struct StreamGeometry;

class Renderer : public Component {
  public:
    ~Renderer() override;

    MaterialList materialList;
    int sortingOrder = 0;  // later draws over earlier within one transparent queue

    // World-space bounds of what it draws.
    virtual Bounds bounds() const = 0;
    // Inside the frustum of any enabled camera (and on an active object, enabled).
    bool isVisible() const;
    bool isVisibleFrom(const Camera& camera) const;

    const Material* sharedMaterial() const;
    std::vector<const Material*> sharedMaterials() const;
    void setSharedMaterial(const Material* material);
    void setSharedMaterials(const std::vector<const Material*>& materials);
    // The renderer's own copy of the first material / of every material.
    Material* material();
    std::vector<Material*> materials();
    void setMaterial(std::shared_ptr<Material> material);  // first slot, as its own copy
    void setMaterial(std::size_t slot, std::shared_ptr<Material> material);
    // What a slot draws with (its copy, the shared one, or the default material).
    const Material* drawMaterial(std::size_t slot) const;
    std::size_t materialCount() const { return materialList.size(); }

    // Adds this renderer's draw items for a view (the view culled it already).
    virtual void submit(RenderList& out, const CameraView& view) const = 0;
    // True when a static batch draws all of it: the view skips it without a test of its own.
    virtual bool drawnByStaticBatch() const { return false; }

    // Enabled renderers on active objects.
    static const std::vector<Renderer*>& all();

  protected:
    void onEnable() override;
    void onDisable() override;
    virtual const Material* defaultMaterial() const;
};

}  // namespace eng
