/*
 * Keeps the list of enabled renderers that render lists walk, answers whether cameras see a
 * renderer, and gives access to its material slots. Renderers join the list when enabled and leave
 * it when disabled or destroyed. Drawing code asks drawMaterial for a slot and gets the default
 * where the slot is empty.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/assets/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/material_codec.h"

namespace eng {
namespace {

std::vector<Renderer*>& enabledRenderers() {
    static std::vector<Renderer*> list;
    return list;
}

}  // namespace

// The list holds plain pointers, so a destroyed renderer must not stay in it; erasing one that has
// already left does nothing.
Renderer::~Renderer() {
    std::erase(enabledRenderers(), this);
}

void Renderer::onEnable() {
    auto& list = enabledRenderers();
    // A second entry would make the renderer submit itself twice per view.
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void Renderer::onDisable() {
    std::erase(enabledRenderers(), this);
}

// This is the live list, not a copy: enabling or disabling a renderer while looping over it
// invalidates the loop.
const std::vector<Renderer*>& Renderer::all() {
    return enabledRenderers();
}

bool Renderer::isVisibleFrom(const Camera& camera) const {
    if (!isActiveAndEnabled() || !camera.isActiveAndEnabled())
        return false;
    if (!(camera.cullingMask & (1 << (gameObject().layer() & 31))))
        return false;
    return camera.sees(bounds());
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled())
        return false;
    // Taken once, as the box is the same for every camera.
    const Bounds b = bounds();
    for (Camera* camera : Camera::allCameras()) {
        if ((camera->cullingMask & (1 << (gameObject().layer() & 31))) && camera->sees(b))
            return true;
    }
    return false;
}

const Material* Renderer::defaultMaterial() const {
    return Material::builtin("Default");
}

// May be null for an unset slot; drawMaterial is the variant that falls back to the default.
const Material* Renderer::sharedMaterial() const {
    return materialList.at(0);
}

std::vector<const Material*> Renderer::sharedMaterials() const {
    std::vector<const Material*> list;
    for (std::size_t i = 0; i < materialList.size(); ++i)
        list.push_back(materialList.at(i));
    return list;
}

void Renderer::setSharedMaterial(const Material* m) {
    // Slot 0 must exist before it can be set.
    if (materialList.empty())
        materialList.resize(1);
    materialList.setShared(0, m);
}

void Renderer::setSharedMaterials(const std::vector<const Material*>& list) {
    materialList.assign(list);
}

Material* Renderer::material() {
    return materialList.instance(0, defaultMaterial());
}

// Unlike sharedMaterials, this creates a slot when there is none, so the result has at least one
// entry.
std::vector<Material*> Renderer::materials() {
    if (materialList.empty())
        materialList.resize(1);
    std::vector<Material*> list;
    for (std::size_t i = 0; i < materialList.size(); ++i)
        list.push_back(materialList.instance(i, defaultMaterial()));
    return list;
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
    setMaterial(0, std::move(m));
}

void Renderer::setMaterial(std::size_t slot, std::shared_ptr<Material> m) {
    materialList.setInstance(slot, std::move(m));
}

// The default comes from a virtual call, so each kind of renderer can supply its own.
const Material* Renderer::drawMaterial(std::size_t slot) const {
    const Material* m = materialList.at(slot);
    return m ? m : defaultMaterial();
}

namespace {
// Both material names fill the same list, so content may use either one.
[[maybe_unused]] const bool registered = reflect<Renderer>("Renderer")
                                             .field("material", &Renderer::materialList)
                                             .field("materials", &Renderer::materialList)
                                             .field("sortingOrder", &Renderer::sortingOrder);
}  // namespace

}  // namespace eng
