/*
 * Creates scene objects, runs their components' lifecycle callbacks and frees them. An attached
 * component is filed by execution order, then awakened and enabled at once, or later when its
 * build scope closes or its object becomes active. Enabling queues it for start, and the frame
 * steps reach only started components. Deferred destroys set a flag at once and wait in lists that
 * flushDestroyed empties. Callbacks may add, disable or destroy things, so the loops here use
 * indexes, recheck flags or work on copies.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace eng {

World& World::instance() {
    static World w;
    return w;
}

GameObject* World::create(std::string name, Transform* parent) {
    auto* go = new GameObject(*this, std::move(name));
    ++objectCount_;
    if (buildDepth_ > 0) {
        // Holds back the awake step of this object's components until endBuild clears the flag.
        go->building_ = true;
        building_.push_back(go);
    }
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        // A child made under an inactive parent starts inactive, and its components wait for
        // activateSubtree.
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        roots_.push_back(go);
    }
    return go;
}

void World::beginBuild() {
    ++buildDepth_;
}

void World::endBuild() {
    // An unmatched call does nothing, and closing an inner scope only lowers the depth.
    if (buildDepth_ == 0 || --buildDepth_ > 0)
        return;
    // Controllers that others read in their creation step (lower execution order) are created
    // first, whatever their place in the content file; equal orders keep hierarchy order.
    auto lowestOrder = [](const GameObject* go) {
        int order = 0;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            const int o = go->components_[i]->executionOrder();
            // The first component seeds the minimum, so orders 5 and 8 give 5 and not 0. An object
            // without components counts as 0.
            order = i == 0 ? o : std::min(order, o);
        }
        return order;
    };
    std::stable_sort(
        building_.begin(), building_.end(),
        [&](const GameObject* a, const GameObject* b) { return lowestOrder(a) < lowestOrder(b); });
    // The shared list is emptied before any callback runs, so a build scope opened inside an awake
    // step starts with a list of its own. The references also let the loop below skip objects that
    // an earlier step removed.
    std::vector<Ref<GameObject>> built(building_.begin(), building_.end());
    building_.clear();
    // All flags are cleared before the first awake, so a step that activates another object of the
    // same build can awaken it right away. The awakened_ test below then keeps it from being
    // awakened twice.
    for (auto& ref : built)
        ref->building_ = false;
    // Creation steps run in hierarchy order once every field and reference is in place.
    for (auto& ref : built) {
        GameObject* go = ref.get();
        if (go && go->activeInHierarchy_ && !go->awakened_ && !go->destroyed_)
            awakeObject(*go);
    }
}

void World::componentAttached(Component& c) {
    c.sequence_ = nextSequence_++;
    // Filed even while the object is inactive or being built; runStep passes over it until it has
    // started.
    behaviours_[c.executionOrder()].push_back(&c);
    GameObject& go = *c.owner_;
    if (go.building_ || !go.activeInHierarchy_)
        return;
    if (go.awakened_) {
        c.awakened_ = true;
        c.awake();
        // The awake step may have disabled or destroyed the component or deactivated its object,
        // so the flags are read afresh.
        if (c.enabled_ && go.activeInHierarchy_ && !c.destroyed_)
            enableComponent(c);
    } else {
        awakeObject(go);
    }
}

void World::awakeObject(GameObject& go) {
    // Set before the loop so that a component added by an awake step takes the direct path in
    // componentAttached instead of entering this function again. The loop then finds it already
    // awakened and skips it.
    go.awakened_ = true;
    // Index loop: a creation step may add components.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.awakened_ || c.destroyed_)
            continue;
        c.awakened_ = true;
        c.awake();
        if (c.enabled_ && go.activeInHierarchy_ && !c.destroyed_ && !c.enableCalled_) {
            enableComponent(c);
        }
        if (!go.activeInHierarchy_)
            break;  // the creation step deactivated its own object
    }
}

void World::enableComponent(Component& c) {
    if (c.enableCalled_)
        return;
    // Set before the callback so that a nested enable returns early. The flag also pairs the
    // callbacks: onDisable runs only after an onEnable.
    c.enableCalled_ = true;
    c.onEnable();
    // Disabling before the first frame leaves the entry queued, so enabling again can queue it
    // twice. The started_ test in runPendingStarts keeps start from running a second time.
    if (!c.started_)
        pendingStarts_.push_back(&c);
}

void World::disableComponent(Component& c) {
    if (!c.enableCalled_)
        return;
    c.enableCalled_ = false;
    c.onDisable();
}

void World::activateSubtree(GameObject& go) {
    const Transform* parent = go.transform_.parent();
    // An object is active only if its own flag is set and its parent is active, so activating a
    // child under an inactive parent changes nothing yet.
    const bool active = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (!active || go.activeInHierarchy_)
        return;
    go.activeInHierarchy_ = true;
    if (!go.building_) {
        if (!go.awakened_) {
            awakeObject(go);
        } else {
            for (std::size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
                Component& c = *go.components_[i];
                if (c.enabled_ && !c.destroyed_ && c.awakened_)
                    enableComponent(c);
            }
        }
    }
    // An awake or enable step may have switched this object off again, in which case the children
    // must stay inactive.
    if (!go.activeInHierarchy_)
        return;
    for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
        activateSubtree(go.transform_.children_[i]->gameObject());
    }
}

void World::deactivateSubtree(GameObject& go, bool wasActive) {
    if (!wasActive || !go.activeInHierarchy_)
        return;
    // Cleared before the callbacks, so they already see the object as inactive, and a nested call
    // for the same object returns at once.
    go.activeInHierarchy_ = false;
    if (!go.building_) {
        for (std::size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            // Scheduled work is stopped before onDisable runs.
            Scheduler::instance().stopOwnedBy(c.handle());
            disableComponent(c);
        }
    }
    for (std::size_t i = 0; i < go.transform_.children_.size(); ++i) {
        deactivateSubtree(go.transform_.children_[i]->gameObject(), true);
    }
}

void World::destroy(GameObject* object) {
    if (!object || object->destroyed_)
        return;
    // The whole subtree is flagged now, so a later destroy of any object in it returns early and
    // queues nothing. The memory stays valid until flushDestroyed.
    markDestroyed(*object);
    pendingDestroyObjects_.emplace_back(object);
}

void World::markDestroyed(GameObject& go) {
    go.destroyed_ = true;
    for (Transform* child : go.transform_.children_)
        markDestroyed(child->gameObject());
}

void World::destroy(Component* component) {
    if (!component || component->destroyed_)
        return;
    component->destroyed_ = true;
    pendingDestroyComponents_.emplace_back(component);
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    // Only whole root objects survive, so the flag goes on the root.
    object->transform_.root()->gameObject().dontDestroyOnLoad_ = true;
}

void World::removeRoot(GameObject* go) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

void World::release(GameObject* go) {
    // Children first, so every listener sees a whole object with its parent still in place.
    while (!go->transform_.children_.empty()) {
        // Each call detaches the child from this list, which is what ends the loop. Taking the
        // last one avoids shifting the others.
        release(&go->transform_.children_.back()->gameObject());
    }
    for (auto& listener : removalListeners_)
        listener(*go);
    go->transform_.detach();
    --objectCount_;
    // By now no step list may point to this object's components; destroyImmediate clears those
    // entries before it calls release.
    delete go;
}

void World::destroyImmediate(GameObject* object) {
    if (!object)
        return;
    // Flagging first turns deferred destroy calls made by the callbacks below on these objects
    // into no-ops.
    markDestroyed(*object);
    // Disable and remove steps for the whole subtree while it is still intact.
    const bool wasActive = object->activeInHierarchy_;
    // Gathers inactive objects too, as their components may have been awakened earlier and still
    // need onDestroy.
    std::vector<Component*> all;
    object->forEachInSubtree(
        [&](const GameObject& go) {
            for (const auto& c : go.components_)
                all.push_back(c.get());
        },
        true);
    // Every active component in the subtree gets onDisable before the first onDestroy runs.
    deactivateSubtree(*object, wasActive);
    for (Component* c : all) {
        // Repeated here because deactivateSubtree skips objects that were already inactive.
        Scheduler::instance().stopOwnedBy(c->handle());
        // A component that never had its awake step gets no onDestroy either.
        if (c->awakened_)
            c->onDestroy();
        c->destroyed_ = true;
    }
    // These lists hold plain pointers, so the entries must go before release frees the components.
    for (auto& [order, list] : behaviours_) {
        std::erase_if(list, [](Component* c) { return c->destroyed_; });
    }
    std::erase_if(pendingStarts_, [](Component* c) { return c->destroyed_; });
    release(object);
}

void World::flushDestroyed() {
    // A removal step may remove more; loop until nothing is pending.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // Works on a moved-out list, so destroys requested by the callbacks land in the member
        // list and are handled on the next pass instead of changing the one being walked.
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c)
                continue;
            Scheduler::instance().stopOwnedBy(c->handle());
            disableComponent(*c);
            if (c->awakened_)
                c->onDestroy();
            for (auto& [order, list] : behaviours_)
                std::erase(list, c);
            // Removes every copy, since a component can be queued more than once.
            std::erase(pendingStarts_, c);
            auto& owned = c->owner_->components_;
            // Erasing the owning pointer frees the component, so this must come after the
            // callbacks and the list clean-up.
            std::erase_if(owned, [c](const auto& p) { return p.get() == c; });
        }
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (auto& ref : objects) {
            if (GameObject* go = ref.get())
                destroyImmediate(go);
        }
    }
}

void World::runPendingStarts() {
    // First-frame steps follow execution order too (the match controller before the builders).
    std::stable_sort(pendingStarts_.begin(), pendingStarts_.end(),
                     [](const Component* a, const Component* b) {
                         return a->executionOrder() < b->executionOrder();
                     });
    // First-frame steps follow execution order too (the match controller before the builders).
    std::stable_sort(pendingStarts_.begin(), pendingStarts_.end(),
                     [](const Component* a, const Component* b) {
                         return a->executionOrder() < b->executionOrder();
                     });
    // The size is read on each pass, so components enabled by a start step are appended and
    // started in this same call, after the sorted ones. Those that are not active and enabled are
    // passed over.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (c->started_ || !c->isActiveAndEnabled())
            continue;
        c->started_ = true;
        c->start();
    }
    // Components that were disabled before their first frame keep waiting for it.
    std::erase_if(pendingStarts_, [](Component* c) { return c->started_ || !c->enableCalled_; });
}

template <class Step>
void World::runStep(Step step) {
    // The map walks execution orders from lowest to highest, and each list keeps the order in
    // which components were attached.
    for (auto& [order, list] : behaviours_) {
        // Index loop: steps may add components (appended, and not started yet).
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c->started_ && c->isActiveAndEnabled())
                (c->*step)();
        }
    }
}

void World::runFixedUpdate() {
    runStep(&Component::fixedUpdate);
}
void World::runUpdate() {
    runStep(&Component::update);
}
void World::runLateUpdate() {
    runStep(&Component::lateUpdate);
}

void World::unloadScene() {
    // Roots are collected first because destroyImmediate changes roots_, and a removal callback
    // may take another root with it, which the null check covers.
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* root : roots_) {
        if (!root->dontDestroyOnLoad_)
            doomed.emplace_back(root);
    }
    for (auto& ref : doomed) {
        if (GameObject* go = ref.get())
            destroyImmediate(go);
    }
}

void World::clear() {
    // Ignores the survive flag and reads the list anew each round, so roots created by removal
    // callbacks are removed too.
    while (!roots_.empty())
        destroyImmediate(roots_.back());
    pendingDestroyObjects_.clear();
    pendingDestroyComponents_.clear();
    pendingStarts_.clear();
}

}  // namespace eng

namespace eng {

GameObject* World::find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name != rootName || !root->activeInHierarchy_)
                continue;
            // If the rest of the path is absent or inactive below this root, the search goes on to
            // the next active root of the same name.
            if (Transform* t = root->transform_.find(nameOrPath.substr(slash + 1))) {
                if (t->gameObject().activeInHierarchy())
                    return &t->gameObject();
            }
        }
        return nullptr;
    }
    return firstActive([nameOrPath](const GameObject& go) { return go.name == nameOrPath; });
}

template <class Match>
GameObject* World::firstActive(Match&& match) const {
    GameObject* found = nullptr;
    for (GameObject* root : roots_) {
        root->forEachInSubtree(
            [&](const GameObject& go) {
                // The walk has no early exit, so the found test keeps the first match and spares
                // the remaining comparisons. Later roots are not visited once one has matched.
                if (!found && match(go))
                    found = const_cast<GameObject*>(&go);
            },
            false);
        if (found)
            break;
    }
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    // Results come root by root in list order, and the vector is empty when nothing matches.
    for (GameObject* root : roots_) {
        root->forEachInSubtree(
            [&](const GameObject& go) {
                if (go.tag == tag)
                    found.push_back(const_cast<GameObject*>(&go));
            },
            false);
    }
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    // Asked every frame (the audio listener's fallback), so it builds no list.
    return firstActive([tag](const GameObject& go) { return go.tag == tag; });
}

}  // namespace eng
