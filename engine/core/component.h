#pragma once
// Base of every behaviour attached to a scene object. The engine calls the virtual steps in a
// fixed order (creation, enable, first frame, fixed step, frame, late frame, disable, removal);
// physics calls the contact and trigger steps.
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {

class GameObject;
class Transform;
struct Collision;
class Collider;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not removed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Starts a timed sequence owned by this component: it runs at once up to its first wait and
    // stops when the object is deactivated or removed.
    RoutineHandle startCoroutine(Routine routine);
    void stopCoroutine(RoutineHandle& handle);
    void stopAllCoroutines();

    // Smaller runs first within each step; equal orders run in creation order.
    virtual int executionOrder() const { return 0; }

    // What the interface's walks over every component of a canvas must tell apart, answered
    // without a type-system cast per component and frame.
    enum class UiPart : unsigned char {
        None,
        Graphic,
        CanvasGroup,
        RectMask,
        RectTransform,
        Canvas,
        LayoutGroup
    };
    virtual UiPart uiPart() const { return UiPart::None; }

  protected:
    friend class World;
    friend class GameObject;
    friend class Scheduler;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

  public:
    // Physics steps (called by the physics system, named as the game expects them).
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

  private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyed_ = false;
    std::uint64_t sequence_ = 0;
};

}  // namespace eng

#include "engine/core/game_object.h"

namespace eng {

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace eng
