#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// computed on demand from the parent chain, so moving a parent moves its children at once; the
// world matrix is kept until this transform or one above it changes.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    // Local pose.
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(glm::vec3 p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(glm::vec3 s) {
        localScale_ = s;
        changed();
    }
    void setLocalEulerAngles(glm::vec3 degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 world);
    void setRotation(const glm::quat& world);
    void setEulerAngles(glm::vec3 degrees);
    void setPositionAndRotation(glm::vec3 world, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void setForward(glm::vec3 direction);

    void translate(glm::vec3 delta, bool worldSpace = false);
    void rotate(glm::vec3 eulerDegrees, bool worldSpace = false);
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    void lookAt(const Transform& target, glm::vec3 worldUp = {0, 1, 0});

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    // Directions ignore scale; vectors are scaled.
    glm::vec3 transformDirection(glm::vec3 local) const;
    glm::vec3 inverseTransformDirection(glm::vec3 world) const;
    glm::vec3 transformVector(glm::vec3 local) const;
    glm::vec3 inverseTransformVector(glm::vec3 world) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeping the world pose recomputes the local one; otherwise local values stay as they are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const Transform& other) const;
    // Direct child by name, or a '/'-separated path of names below this one.
    Transform* find(std::string_view path) const;
    // Depth-first search of the whole subtree (this one excluded) by name.
    Transform* findDeep(std::string_view name) const;

  private:
    friend class World;
    void detach();
    // The world matrix of this transform and of everything below it must be made again. A
    // stale transform's subtree is stale too, so the walk stops at one that is already.
    void changed() {
        if (!worldStale_)
            markStale();
    }
    void markStale();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_ = glm::identity<glm::quat>();
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldStale_ = true;
};

}  // namespace eng
