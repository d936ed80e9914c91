/*
 * Turns local position, rotation and scale into world values and back, and edits the parent and
 * child links. Setters that take world values convert them through the parent, store only local
 * ones, and then call changed, which marks cached matrices below as stale. Matrices are rebuilt
 * lazily on the next read, parents first. An object is listed either in its parent's children or
 * in the world's roots, and the hierarchy methods must keep those two lists and parent_ in step.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"

namespace eng {

void Transform::markStale() {
    // Set before the walk so that this transform already counts as stale while its children are
    // visited. Children that are stale already are skipped by changed, along with their subtrees.
    worldStale_ = true;
    for (Transform* c : children_)
        c->changed();
}

void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    changed();
}

glm::vec3 Transform::localEulerAngles() const {
    return math::toEuler(localRotation_);
}

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = math::fromEuler(degrees);
    changed();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldStale_) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                                glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        // Asking the parent refreshes every stale ancestor first. A fresh matrix therefore implies
        // fresh ones above it, which is what lets changed stop early.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldStale_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    // Uses the parent's matrix only, so this transform's own cached matrix may stay stale.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    return math::toEuler(rotation());
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies scales per axis and leaves rotation out, so it cannot express the shear that a
    // rotated child gets under an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(glm::vec3 world) {
    // Inverts the parent's world matrix, so no ancestor may have a zero scale on any axis.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
    changed();
}

void Transform::setRotation(const glm::quat& world) {
    const glm::quat q = glm::normalize(world);
    // Takes the parent's rotation off the left side. With the parent turned 90 degrees about Y and
    // the same world rotation requested, the local rotation becomes identity.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    changed();
}

void Transform::setEulerAngles(glm::vec3 degrees) {
    setRotation(math::fromEuler(degrees));
}

void Transform::setPositionAndRotation(glm::vec3 world, const glm::quat& q) {
    setPosition(world);
    setRotation(q);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::setForward(glm::vec3 direction) {
    setRotation(math::lookRotation(direction));
}

void Transform::translate(glm::vec3 delta, bool worldSpace) {
    // A local delta is rotated but not scaled: (0, 0, 1) moves an object of scale 2 by one world
    // unit, not two.
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(glm::vec3 eulerDegrees, bool worldSpace) {
    const glm::quat q = math::fromEuler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; the local branch multiplies on the
        // right to turn about the object's own axes.
        setRotation(q * rotation());
    } else {
        localRotation_ = glm::normalize(localRotation_ * q);
        changed();
    }
}

void Transform::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    const glm::vec3 direction = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as
    // it was.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    setRotation(math::lookRotation(direction, worldUp));
}

void Transform::lookAt(const Transform& target, glm::vec3 worldUp) {
    lookAt(target.position(), worldUp);
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(glm::vec3 local) const {
    return rotation() * local;
}

glm::vec3 Transform::inverseTransformDirection(glm::vec3 world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::transformVector(glm::vec3 local) const {
    // The zero fourth component drops the translation, while transformPoint passes 1 to keep it.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

glm::vec3 Transform::inverseTransformVector(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 0.0f));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

int Transform::siblingIndex() const {
    if (parent_) {
        const auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) -
                                siblings.begin());
    }
    const auto& roots = owner_.world_.roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end())
        return;
    siblings.erase(it);
    // The index counts places in the list without this transform. In A, B, C, moving A to index 3
    // first leaves B, C, clamps to 2 and gives B, C, A. Negative values become 0 before the
    // unsigned cast, which would otherwise wrap them to a huge index.
    const auto clamped =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

void Transform::setAsLastSibling() {
    if (parent_)
        setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself; setParent relies on that to
    // refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other)
            return true;
    }
    return false;
}

// Afterwards the object is in neither a child list nor the roots, so the caller must link it
// again, as setParent does, or delete it, as World::release does.
void Transform::detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
        changed();
    } else {
        owner_.world_.removeRoot(&owner_);
    }
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    if (parent && parent->isChildOf(*this))
        return;  // would make a cycle
    // The world pose must be read while the old parent is still linked, since detach and the new
    // link change what these calls return.
    const glm::vec3 p = position();
    const glm::quat r = rotation();
    const glm::vec3 s = lossyScale();
    detach();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        owner_.world_.roots_.push_back(&owner_);
    }
    if (worldPositionStays) {
        setPosition(p);
        setRotation(r);
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale per axis: a world scale of 2 under a parent of scale
        // 4 becomes 0.5 locally. An axis where the parent's scale is zero takes the world value
        // undivided.
        localScale_ = glm::vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                                ps.z != 0 ? s.z / ps.z : s.z);
    }
    changed();
    // The new parent may differ in active state, so this runs once the links are final.
    owner_.refreshActiveInHierarchy();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    // Consumes one name per pass. "Arm/Hand" looks for a child Arm, then for Hand below it; an
    // empty path returns this transform. Only the first child with a matching name is followed,
    // without going back to a later one of the same name.
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : current->children_) {
            if (c->owner_.name == part) {
                next = c;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::findDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_.name == name)
            return c;
        if (Transform* found = c->findDeep(name))
            return found;
    }
    return nullptr;
}

}  // namespace eng
