/*
 * Keeps an object's active state in step with its parent and hands new components to the world.
 * Changing the object's own flag recomputes the combined state, and the world walks the subtree
 * just when that result flips. Components are owned here, in attachment order.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("Layer ", layer, " of '", name, "' is outside 0-31; kept ", layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    const bool wasActive = activeInHierarchy_;
    const Transform* parent = transform_.parent();
    // Activating a child under an inactive parent gives true && false, so the result stays false
    // and the world isn't called.
    const bool nowActive = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (nowActive == wasActive)
        return;
    if (nowActive) {
        world_.activateSubtree(*this);
    } else {
        world_.deactivateSubtree(*this, true);
    }
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and list entry are set before the world is told about the component.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    world_.componentAttached(*raw);
    return raw;
}

}  // namespace eng
