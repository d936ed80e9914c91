#pragma once
// Owner of every scene object. Creates and removes objects, drives the components' steps in
// order, and keeps lifecycle rules: creation and enable at once (or when first activated), the
// first-frame step before the first frame step, removal deferred to the end of the frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace eng {

class World {
  public:
    static World& instance();

    // A new active root object. Inside a build() scope its lifecycle steps wait for the scope.
    GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);

    // Removal at the end of the frame (the object reads as removed at once).
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Removal now; for scene unloading and tests.
    void destroyImmediate(GameObject* object);

    void dontDestroyOnLoad(GameObject* object);

    // Root objects in creation order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    // First active object with this name (a '/' path walks down from a root).
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    // Objects created while a build scope is open get their creation steps when the outermost
    // scope closes, after all fields and references are set.
    void beginBuild();
    void endBuild();

    // Steps, called by the engine's frame loop.
    void runPendingStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void flushDestroyed();
    // Removes every object that does not survive scene loads.
    void unloadScene();
    // Removes everything (engine shutdown, tests).
    void clear();

    // Engine systems hear about removals so they can drop their own references.
    using RemovalListener = std::function<void(GameObject&)>;
    void addRemovalListener(RemovalListener listener) {
        removalListeners_.push_back(std::move(listener));
    }

    std::size_t objectCount() const { return objectCount_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void componentAttached(Component& c);
    void activateSubtree(GameObject& go);
    void deactivateSubtree(GameObject& go, bool wasActive);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void awakeObject(GameObject& go);
    void markDestroyed(GameObject& go);
    void release(GameObject* go);
    void removeRoot(GameObject* go);
    template <class Step>
    void runStep(Step step);
    // First active object in hierarchy order that matches.
    template <class Match>
    GameObject* firstActive(Match&& match) const;

    std::vector<GameObject*> roots_;
    // Live components by execution order, then creation; removed entries are nulled and compacted.
    std::map<int, std::vector<Component*>> behaviours_;
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::vector<RemovalListener> removalListeners_;
    std::vector<GameObject*> building_;
    int buildDepth_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::size_t objectCount_ = 0;
};

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    for (GameObject* root : roots_) {
        if (T* t = root->getComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> all;
    for (GameObject* root : roots_) {
        for (T* t : root->getComponentsInChildren<T>(includeInactive))
            all.push_back(t);
    }
    return all;
}

// Shorthands used throughout the game code.
inline void destroy(GameObject* object) {
    World::instance().destroy(object);
}
inline void destroy(Component* component) {
    World::instance().destroy(component);
}

}  // namespace eng
