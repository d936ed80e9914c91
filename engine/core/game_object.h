#pragma once
// A scene object: name, tag, layer, active flag, a transform and an ordered list of components.
// Objects are created and removed through the World; removal is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {

class Component;
class World;

class GameObject : public Object {
  public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enabling and disabling run the components' enable/disable steps at once, down the subtree.
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }

    // True once the object is marked for removal (it stays readable until the end of the frame).
    bool isDestroyed() const { return destroyed_; }
    bool survivesSceneLoad() const { return dontDestroyOnLoad_; }

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    // Takes ownership of a component created elsewhere (content instantiation).
    Component* attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInParent(bool includeInactive = false) const;

  private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World& world, std::string objectName);

    // Walks the subtree in hierarchy order (depth first, pre-order).
    template <class F>
    void forEachInSubtree(F&& f, bool includeInactive) const;
    void refreshActiveInHierarchy();

    World& world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool dontDestroyOnLoad_ = false;
    bool awakened_ = false;
    // While an object tree is being built from content, its lifecycle steps wait.
    bool building_ = false;
};

}  // namespace eng

#include "engine/core/component.h"

namespace eng {

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            found.push_back(t);
    }
    return found;
}

template <class F>
void GameObject::forEachInSubtree(F&& f, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    f(*this);
    for (Transform* child : transform_.children()) {
        child->gameObject().forEachInSubtree(f, includeInactive);
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // A small recursive lambda keeps the early exit without a second traversal helper.
    auto visit = [&](auto& self, const GameObject& go) -> void {
        if (found || (!includeInactive && !go.activeInHierarchy()))
            return;
        found = go.getComponent<T>();
        for (Transform* child : go.transform().children())
            self(self, child->gameObject());
    };
    visit(visit, *this);
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    forEachInSubtree(
        [&](const GameObject& go) {
            for (T* t : go.getComponents<T>())
                found.push_back(t);
        },
        includeInactive);
    return found;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy())
            continue;
        if (T* found = go.getComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy())
            continue;
        for (T* c : go.getComponents<T>())
            found.push_back(c);
    }
    return found;
}

}  // namespace eng
