#pragma once
// Collision shapes. A collider belongs to the Rigidbody of its nearest ancestor (its own object
// included) or, without one, is static. Static colliders that game code moves follow their
// transform every step. Sizes are scaled by the object's world scale.
//
// Content fields: "isTrigger" (false), "center" ([0,0,0], local), "material" (PhysicMaterial
// asset by name); BoxCollider "size" ([1,1,1]); SphereCollider "radius" (0.5); CapsuleCollider
// "radius" (0.5), "height" (2, total, caps included), "direction" (0 = x, 1 = y, 2 = z).
//
// The enabled flag of the component switches the collider; every property may change at run
// time (a trigger turned solid collides from the next step).
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/shape_geometry.h"

namespace eng {

class PhysicMaterial;
class Rigidbody;

namespace detail {
struct ColliderState;
}

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { isTrigger_ = trigger; }
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center) { center_ = center; }
    // Null means the default material.
    const PhysicMaterial* material() const { return material_; }
    void setMaterial(const PhysicMaterial* material) { material_ = material; }

    // The body this collider moves with, or null when static.
    Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest to a world point (the point itself when inside).
    glm::vec3 closestPoint(glm::vec3 worldPoint) const;
    // World-space axis-aligned box around the collider.
    void bounds(glm::vec3& min, glm::vec3& max) const;
    // The shape as it stands in the world now.
    virtual ShapeGeometry geometry() const = 0;

    // Physics side.
    detail::ColliderState* state() const { return state_; }
    void setState(detail::ColliderState* state) { state_ = state; }

  protected:
    void onEnable() override;
    void onDisable() override;
    // World centre and rotation of the shape, and the object's absolute world scale.
    void placement(glm::vec3& worldCenter, glm::quat& worldRotation, glm::vec3& scale) const;

  private:
    friend struct PhysicsReflection;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    const PhysicMaterial* material_ = nullptr;
    detail::ColliderState* state_ = nullptr;
};

class BoxCollider : public Collider {
  public:
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size) { size_ = size; }
    ShapeGeometry geometry() const override;

  private:
    friend struct PhysicsReflection;
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    ShapeGeometry geometry() const override;

  private:
    friend struct PhysicsReflection;
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }
    // Total length along the axis, caps included.
    float height() const { return height_; }
    void setHeight(float height) { height_ = height; }
    int direction() const { return direction_; }
    void setDirection(int axis) { direction_ = axis; }
    ShapeGeometry geometry() const override;

  private:
    friend struct PhysicsReflection;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
