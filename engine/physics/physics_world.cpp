/*
 * Runs the rigid body simulation on Bullet and keeps it in step with the scene's transforms.
 * Components register through addBody and addCollider, which only create state; the Bullet shapes
 * and world entries are made by the next fixedStep. That step pulls scene changes in (sync),
 * applies drag and spin limits (preStep), advances Bullet once, writes moved bodies back to their
 * transforms (postStep) and then updates contacts. Solid colliders under a body become children of
 * its compound shape, while triggers and bodiless colliders get collision objects of their own.
 * Bullet's global callbacks reach the active world through gCurrent.
 */
#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_state.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/rigidbody.h"

namespace eng {

using namespace detail;

namespace {

// Bullet's global callbacks are plain function pointers without a context argument, so they find
// the world here. Null while no world exists.
PhysicsWorld* gCurrent = nullptr;

// Slow bodies fall asleep after Bullet's deactivation time below these speeds.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Layers outside 0 to 31 are clamped, which keeps the shift defined: layer 3 gives 8, and layer 40
// gives the same bit as 31.
std::uint32_t layerBit(int layer) {
    return 1u << std::clamp(layer, 0, 31);
}

// Shapes carry a ColliderState pointer set by makeShape. A shape without one, such as a body's
// compound, or a collider without a material falls back to the defaults.
const PhysicMaterial& materialOf(const btCollisionShape* shape) {
    const auto* cs = shape ? static_cast<const ColliderState*>(shape->getUserPointer()) : nullptr;
    if (cs && cs->owner && cs->owner->material())
        return *cs->owner->material();
    return PhysicMaterial::defaults();
}

// Per-point friction and bounce from the two colliders' materials (children of compounds too).
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const PhysicMaterial& m0 = materialOf(w0->getCollisionShape());
    const PhysicMaterial& m1 = materialOf(w1->getCollisionShape());
    // Bullet keeps one friction value per contact point, and the dynamic one feeds it. Bullet
    // calls this only for pairs where an object has CF_CUSTOM_MATERIAL_CALLBACK, which place and
    // configure set.
    cp.m_combinedFriction = PhysicMaterial::combine(m0.dynamicFriction, m1.dynamicFriction,
                                                    m0.frictionCombine, m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    return true;
}

// Layer test for single colliders inside bodies, which the broadphase only sees as a whole.
bool childPairWanted(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const ColliderState*>(s0->getUserPointer());
    const auto* c1 = static_cast<const ColliderState*>(s1->getUserPointer());
    if (!c0 || !c1 || !gCurrent)
        return true;
    return gCurrent->layersCollide(c0->layer, c1->layer);
}

// Copies only the fields that matter for the kind and leaves the others at their defaults, so
// stale values cannot make two equal shapes differ. Centre and rotation are left out: moving a
// collider must not rebuild its shape.
ShapeKey keyOf(const ShapeGeometry& g) {
    ShapeKey k;
    k.kind = g.kind;
    switch (g.kind) {
        case ShapeKind::Box:
            k.halfExtents = g.halfExtents;
            break;
        case ShapeKind::Sphere:
            k.radius = g.radius;
            break;
        case ShapeKind::Capsule:
            k.radius = g.radius;
            k.halfHeight = g.halfHeight;
            k.axis = g.axis;
            break;
    }
    return k;
}

float volumeOf(const ShapeKey& k) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (k.kind) {
        case ShapeKind::Box:
            return 8.0f * k.halfExtents.x * k.halfExtents.y * k.halfExtents.z;
        case ShapeKind::Sphere:
            return 4.0f / 3.0f * pi * k.radius * k.radius * k.radius;
        case ShapeKind::Capsule:
        default:
            return pi * k.radius * k.radius * (2.0f * k.halfHeight + 4.0f / 3.0f * k.radius);
    }
}

// Compares squared lengths with a squared tolerance, for the origin and for each row of the basis.
// The slack absorbs the rounding that comes from multiplying by an inverse pose.
bool nearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar eps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps)
        return false;
    for (int i = 0; i < 3; ++i) {
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > eps * eps)
            return false;
    }
    return true;
}

btTransform transformPose(const Transform& t) {
    return toBt(t.position(), glm::normalize(t.rotation()));
}

// What the pair filter needs to know about one object. The defaults have all layer bits set, so an
// object without a user pointer passes the layer test against any nonzero mask.
struct ProxyFacts {
    const BodyState* body = nullptr;
    bool dynamic = false;
    bool trigger = false;
    std::uint32_t bits = ~0u;
    std::uint32_t mask = ~0u;
};

}  // namespace

struct PhysicsWorld::Impl {
    // Once installed, this callback replaces Bullet's own group and mask test, which is why
    // objects are added with AllFilter on both sides.
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->pairWanted(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    Impl() {
        // All layers collide with each other until setLayersCollide says otherwise.
        masks.fill(~0u);
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(toBt(gravity));
    }
    // Objects must leave the Bullet world before their owners in bodies and colliders are
    // destroyed, because the world member outlives both vectors and its destructor still walks its
    // objects. Components get a null state so that none keeps a dangling pointer.
    ~Impl() {
        for (auto& cs : colliders) {
            unplace(*cs);
            cs->owner->setState(nullptr);
        }
        for (auto& b : bodies) {
            if (b->inWorld)
                world.removeRigidBody(b->body.get());
            b->owner->setState(nullptr);
        }
    }

    ProxyFacts facts(const btCollisionObject* object) const;
    bool pairWanted(const btCollisionObject* a, const btCollisionObject* b) const;
    void sync();
    void attach(ColliderState& cs);
    bool chainChanged(const ColliderState& cs) const;
    void makeShape(ColliderState& cs, const ShapeGeometry& g, const ShapeKey& key);
    void place(ColliderState& cs, const ShapeGeometry& g);
    void unplace(ColliderState& cs);
    void rebuildBody(BodyState& b);
    void configure(BodyState& b);
    btVector3 inertiaOf(const BodyState& b, float mass) const;
    void syncBodyPose(BodyState& b);
    void preStep(float dt);
    void postStep();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Holds pointers to the four members above, so it must be declared after them: it is then
    // built last and destroyed first.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<std::unique_ptr<BodyState>> bodies;
    std::vector<std::unique_ptr<ColliderState>> colliders;
    // One mask per layer, kept symmetric by setLayersCollide: bit b of masks[a] equals bit a of
    // masks[b].
    std::array<std::uint32_t, 32> masks{};
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Makes the next sync search again for the body of each collider, after bodies were added or
    // removed.
    bool attachmentsDirty = false;
    // Makes the next sync place all colliders again, after the layer matrix changed.
    bool refreshAll = false;
    std::uint64_t nextSeq = 1;
    ContactTracker contacts;
    // The geometry of each collider for the current sync, at the same index as in colliders, so
    // that the last pass need not compute it again.
    std::vector<ShapeGeometry> geometries;
};

// User pointers of collision objects are stored as ProxyInfo and must be read back as that type
// before the cast to the real state. Shapes differ: theirs hold a ColliderState directly.
ProxyFacts PhysicsWorld::Impl::facts(const btCollisionObject* object) const {
    const auto* info = static_cast<const ProxyInfo*>(object->getUserPointer());
    if (!info)
        return {};
    if (info->kind == ProxyInfo::Kind::Body) {
        const auto* b = static_cast<const BodyState*>(info);
        return {b, !b->kinematic, false, b->layerBits, b->layerMask};
    }
    const auto* cs = static_cast<const ColliderState*>(info);
    // A collider with its own object is never dynamic, even as a trigger on a dynamic body. It
    // still names that body, which lets pairWanted drop pairs within one body.
    return {cs->body, false, cs->trigger, layerBit(cs->layer), masks[std::clamp(cs->layer, 0, 31)]};
}

bool PhysicsWorld::Impl::pairWanted(const btCollisionObject* oa,
                                    const btCollisionObject* ob) const {
    const ProxyFacts a = facts(oa);
    const ProxyFacts b = facts(ob);
    if (a.body && a.body == b.body)
        return false;
    // For a compound these are unions over its children, so the test passes when at least one
    // child pair may collide, and childPairWanted sorts out the rest. One direction is enough
    // because the masks are symmetric. A body without solid colliders has no bits and pairs with
    // nothing.
    if (!(a.bits & b.mask))
        return false;
    if (a.dynamic || b.dynamic)
        return true;
    // Static and kinematic solids never touch each other; triggers need a body on either side.
    return (a.trigger || b.trigger) && (a.body || b.body);
}

// Compares the stored ancestors with the present ones, so a reparenting anywhere above the
// collider is noticed without an event. Stored entries are never null, so a chain that became
// shorter differs before p is dereferenced; one that became longer leaves p non-null at the end.
bool PhysicsWorld::Impl::chainChanged(const ColliderState& cs) const {
    const Transform* p = cs.owner->transform().parent();
    for (const Transform* expected : cs.chain) {
        if (p != expected)
            return true;
        p = p->parent();
    }
    return p != nullptr;
}

void PhysicsWorld::Impl::attach(ColliderState& cs) {
    cs.chain.clear();
    for (const Transform* p = cs.owner->transform().parent(); p; p = p->parent())
        cs.chain.push_back(p);
    BodyState* found = nullptr;
    // The nearest body wins, starting at the collider's own object. Rigidbodies without a state
    // are not registered and are passed over.
    for (const Transform* t = &cs.owner->transform(); t && !found; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>()) {
            if (rb->state()) {
                found = rb->state();
                break;
            }
        }
    }
    // Only a change of body forces a new placement; a reparenting under the same body just
    // refreshes the chain.
    if (found != cs.body) {
        cs.body = found;
        cs.needsPlace = true;
    }
    cs.needsAttach = false;
}

// Replaces the shape, which frees the old one. The collider must be unplaced first, since
// compounds and collision objects hold raw pointers to it.
void PhysicsWorld::Impl::makeShape(ColliderState& cs, const ShapeGeometry& g, const ShapeKey& key) {
    std::unique_ptr<btCollisionShape> shape;
    // Lower limit for sizes, so that a zero extent does not give Bullet a degenerate shape.
    constexpr float kMin = 1e-4f;
    switch (g.kind) {
        case ShapeKind::Box: {
            const glm::vec3 h = glm::max(g.halfExtents, glm::vec3(kMin));
            auto box = std::make_unique<btBoxShape>(toBt(h));
            // Bullet rounds box edges by its margin; keep that small against thin boxes.
            box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
            shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(g.radius, kMin));
            break;
        case ShapeKind::Capsule: {
            const float r = std::max(g.radius, kMin);
            // Bullet's capsule height is the distance between the cap centres, so the caps are not
            // added here.
            const float h = 2.0f * g.halfHeight;
            if (g.axis == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (g.axis == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    shape->setUserPointer(&cs);
    cs.shape = std::move(shape);
    // The key holds the sizes before the lower limit is applied. A box of size zero therefore
    // matches its key at the next sync and is not rebuilt each step.
    cs.key = key;
}

void PhysicsWorld::Impl::place(ColliderState& cs, const ShapeGeometry& g) {
    // A solid on a body is only listed here. Setting dirty makes rebuildBody add it to the
    // compound later in the same sync.
    if (cs.body && !cs.trigger) {
        cs.compoundOf = cs.body;
        cs.body->children.push_back(&cs);
        cs.body->dirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(cs.shape.get());
    object->setUserPointer(static_cast<ProxyInfo*>(&cs));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (cs.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body moves with it, and a collider that has moved once is expected to move
    // again, so both are kinematic and kept awake. Others are static.
    const bool follows = cs.body || cs.moving;
    flags |= follows ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    if (follows)
        object->setActivationState(DISABLE_DEACTIVATION);
    cs.pose = toBt(g.center, g.rotation);
    object->setWorldTransform(cs.pose);
    object->setInterpolationWorldTransform(cs.pose);
    world.addCollisionObject(object.get(), btBroadphaseProxy::AllFilter,
                             btBroadphaseProxy::AllFilter);
    cs.object = std::move(object);
}

// Undoes either kind of placement and does nothing when there is none. After a shape change sync
// calls it twice, so it has to stay repeatable.
void PhysicsWorld::Impl::unplace(ColliderState& cs) {
    if (BodyState* b = cs.compoundOf) {
        std::erase(b->children, &cs);
        // Bullet fills the gap with its last child, so the compound's order may now differ from
        // children. The dirty flag leads to a rebuild that lines them up again.
        b->compound->removeChildShape(cs.shape.get());
        b->dirty = true;
        cs.compoundOf = nullptr;
    }
    if (cs.object) {
        world.removeCollisionObject(cs.object.get());
        cs.object.reset();
    }
}

// Inertia about the body's origin, summed over its colliders with the mass shared by volume. Child
// i of the compound must be children[i], an order rebuildBody sets up.
btVector3 PhysicsWorld::Impl::inertiaOf(const BodyState& b, float mass) const {
    const int n = b.compound->getNumChildShapes();
    if (n == 0)
        return btVector3(1, 1, 1) * (mass / 6.0f);
    float total = 0.0f;
    for (const ColliderState* cs : b.children)
        total += volumeOf(cs->key);
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < n; ++i) {
        const ColliderState* cs = b.children[static_cast<std::size_t>(i)];
        // Mass 3 over volumes 1 and 2 gives shares of 1 and 2. If the volumes sum to zero the
        // shares are equal, which avoids dividing by zero.
        const float m = total > 0.0f ? mass * volumeOf(cs->key) / total : mass / n;
        btVector3 local;
        cs->shape->calculateLocalInertia(m, local);
        const btTransform& t = b.compound->getChildTransform(i);
        const btMatrix3x3& r = t.getBasis();
        // Turns the child's diagonal inertia into the body's axes as R * D * R^T; scaled()
        // multiplies the columns.
        btMatrix3x3 inertia = r.scaled(local) * r.transpose();
        // Parallel axis: the body turns about its object's origin.
        const btVector3 d = t.getOrigin();
        const btScalar d2 = d.length2();
        for (int row = 0; row < 3; ++row) {
            // A mass of 2 at (0, 3, 0) adds 18 about x and z and nothing about y.
            for (int col = 0; col < 3; ++col)
                inertia[row][col] += m * ((row == col ? d2 : 0.0f) - d[row] * d[col]);
        }
        for (int row = 0; row < 3; ++row)
            sum[row] += inertia[row];
    }
    // Bullet stores local inertia as a diagonal, so only those three terms are passed on.
    return {sum[0][0], sum[1][1], sum[2][2]};
}

// Copies the Rigidbody's settings to Bullet, both from rebuildBody and, through bodyChanged, at
// once when a setting changes.
void PhysicsWorld::Impl::configure(BodyState& b) {
    Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    if (rb.isKinematic() != b.kinematic) {
        b.dirty = true;  // moves between the dynamic and kinematic sets at the next step
        return;
    }
    const RigidbodyConstraints c = rb.constraints();
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Must follow setMassProps, which marks a body of zero mass as static.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT |
                               btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setMassProps(rb.mass(), inertiaOf(b, rb.mass()));
        body.setCollisionFlags(
            (body.getCollisionFlags() &
             ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT)) |
            btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        // setActivationState ignores requests while deactivation is disabled, so a body that was
        // kinematic needs the forced call before it can sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        // Rotation freezes act about the body's own axes: infinite inertia about them.
        btVector3 inv = body.getInvInertiaDiagLocal();
        if (hasFlag(c, RigidbodyConstraints::FreezeRotationX))
            inv.setX(0);
        if (hasFlag(c, RigidbodyConstraints::FreezeRotationY))
            inv.setY(0);
        if (hasFlag(c, RigidbodyConstraints::FreezeRotationZ))
            inv.setZ(0);
        body.setInvInertiaDiagLocal(inv);
        body.updateInertiaTensor();
        // Unlike the rotation freezes, these factors act along the world axes.
        body.setLinearFactor(btVector3(hasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                       hasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                       hasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    }
    // Gravity and damping are ours: the world's gravity never overrides a body's switch.
    body.setFlags(BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
    // Bullet's damping stays off because preStep applies drag itself; both together would slow the
    // body twice.
    body.setDamping(0, 0);
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    if (b.compound->getNumChildShapes() > 0 && !b.kinematic) {
        btVector3 min, max;
        b.compound->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        // Moving further than the smallest half extent in one step turns on Bullet's swept test.
        // For half extents (1, 0.25, 1) that is 0.25, with a sweep sphere of 0.225. A threshold of
        // 0 turns it off.
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * 0.9f);
    } else {
        body.setCcdMotionThreshold(0);
    }
}

void PhysicsWorld::Impl::rebuildBody(BodyState& b) {
    btRigidBody& body = *b.body;
    // Bullet sorts a body into its static or dynamic handling when it is added, so the body is
    // taken out before its flags, mass and shape change, and added again at the end.
    if (b.inWorld) {
        world.removeRigidBody(&body);
        b.inWorld = false;
    }
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    // Taken from the Transform, not from Bullet, because syncBodyPose has not yet run for this
    // body in the current sync.
    const btTransform inverseBody = transformPose(b.owner->transform()).inverse();
    b.layerBits = 0;
    b.layerMask = 0;
    // Adding in this order makes compound index i match children[i], which inertiaOf and sync rely
    // on.
    for (ColliderState* cs : b.children) {
        const ShapeGeometry g = cs->owner->geometry();
        cs->localPose = inverseBody * toBt(g.center, g.rotation);
        b.compound->addChildShape(cs->localPose, cs->shape.get());
        b.layerBits |= layerBit(cs->layer);
        b.layerMask |= masks[std::clamp(cs->layer, 0, 31)];
    }
    b.compound->recalculateLocalAabb();
    // Set before configure, which would otherwise see a mismatch and return early without setting
    // anything.
    b.kinematic = b.owner->isKinematic();
    configure(b);
    world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    b.dirty = false;
}

// Carries the scene pose to Bullet. Kinematic bodies follow it at each step, dynamic ones only
// when game code has moved them.
void PhysicsWorld::Impl::syncBodyPose(BodyState& b) {
    const Transform& t = b.owner->transform();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    btRigidBody& body = *b.body;
    // The interpolation transform is left alone here, because preStep measures the velocity from
    // it to the new pose.
    if (b.kinematic) {
        // Bullet derives the kinematic velocity from the previous step's pose.
        body.setWorldTransform(toBt(p, glm::normalize(q)));
    } else if (p != b.writtenPosition || q != b.writtenRotation) {
        const btTransform pose = toBt(p, glm::normalize(q));
        body.setWorldTransform(pose);
        // Setting both transforms makes this a jump, not a motion from the old place to the new.
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    b.writtenPosition = p;
    b.writtenRotation = q;
}

// The passes depend on each other: attaching decides the body, placing fills its children,
// rebuilding puts them into the compound, and only then can collider poses be taken relative to an
// up-to-date body.
void PhysicsWorld::Impl::sync() {
    for (auto& cs : colliders) {
        if (attachmentsDirty || cs->needsAttach || chainChanged(*cs))
            attach(*cs);
    }
    attachmentsDirty = false;

    geometries.resize(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderState& cs = *colliders[i];
        const Collider& c = *cs.owner;
        // The reference stays valid because the vector was resized before the loop.
        const ShapeGeometry& g = geometries[i] = c.geometry();
        const ShapeKey key = keyOf(g);
        const bool trigger = c.isTrigger();
        const int layer = c.gameObject().layer();
        if (!cs.shape || !(key == cs.key)) {
            unplace(cs);
            makeShape(cs, g, key);
            cs.needsPlace = true;
        }
        // Bullet asks the pair filter only when an overlap begins. Adding objects anew is what
        // makes a changed layer or matrix reach pairs that already touch.
        if (trigger != cs.trigger || layer != cs.layer || refreshAll)
            cs.needsPlace = true;
        if (cs.needsPlace) {
            // Runs before cs.trigger and cs.layer are updated and removes whatever the old
            // settings led to.
            unplace(cs);
            cs.trigger = trigger;
            cs.layer = layer;
            place(cs, g);
            cs.needsPlace = false;
        }
    }
    refreshAll = false;

    for (auto& b : bodies) {
        if (b->dirty)
            rebuildBody(*b);
        syncBodyPose(*b);
    }

    for (std::size_t i = 0; i < colliders.size(); ++i) {
        ColliderState& cs = *colliders[i];
        const btTransform pose = toBt(geometries[i].center, geometries[i].rotation);
        if (BodyState* b = cs.compoundOf) {
            const btTransform local = b->body->getWorldTransform().inverse() * pose;
            // The collider pose comes from the scene and the body pose from Bullet, so they differ
            // by rounding while the body moves. The tolerance keeps that from updating the
            // compound each step.
            if (!nearlyEqual(local, cs.localPose)) {
                const auto it = std::find(b->children.begin(), b->children.end(), &cs);
                b->compound->updateChildTransform(static_cast<int>(it - b->children.begin()), local,
                                                  true);
                cs.localPose = local;
            }
        } else if (cs.object && !(pose == cs.pose)) {
            if (!cs.body && !cs.moving) {
                // A static collider moved by game code: from now on it sweeps what it meets awake.
                cs.moving = true;
                cs.object->setCollisionFlags(
                    (cs.object->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT);
                cs.object->forceActivationState(DISABLE_DEACTIVATION);
            }
            cs.object->setWorldTransform(pose);
            cs.pose = pose;
        }
    }
}

// Prepares each body for the step. The starting pose is kept so that postStep can tell whether the
// body moved.
void PhysicsWorld::Impl::preStep(float dt) {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        btRigidBody& body = *b.body;
        Rigidbody& rb = *b.owner;
        b.preStepTransform = body.getWorldTransform();
        if (b.kinematic) {
            // A pose change of 0.1 in a step of 0.02 s gives a speed of 5.
            btVector3 linear, angular;
            btTransformUtil::calculateVelocity(body.getInterpolationWorldTransform(),
                                               body.getWorldTransform(), dt, linear, angular);
            b.preStepVelocity = toGlm(linear);
            continue;
        }
        // Spread over one step this becomes a change of velocity, and clearing it keeps it from
        // being applied again.
        if (b.pendingAngularAcceleration != glm::vec3(0.0f)) {
            rb.setAngularVelocity(rb.angularVelocity() + b.pendingAngularAcceleration * dt);
            b.pendingAngularAcceleration = glm::vec3(0.0f);
        }
        if (body.isActive()) {
            // Dividing cannot reverse the motion, however large the drag: drag 5 at dt 0.02
            // divides by 1.1, and a huge drag only brings the speed close to zero. Sleeping bodies
            // are skipped.
            btVector3 v = body.getLinearVelocity() / (1.0f + rb.drag() * dt);
            btVector3 w = body.getAngularVelocity() / (1.0f + rb.angularDrag() * dt);
            const float len = w.length();
            // Scales the vector and keeps its axis: a spin of 14 with a limit of 7 is halved.
            if (len > rb.maxAngularVelocity() && len > 0.0f)
                w *= rb.maxAngularVelocity() / len;
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
        }
        // Taken after drag but before the solver, so it holds the speed with which the body enters
        // the step.
        b.preStepVelocity = toGlm(body.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::postStep() {
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (b.kinematic)
            continue;
        btRigidBody& body = *b.body;
        Rigidbody& rb = *b.owner;
        // The limit is applied again because forces and contacts may have added spin during the
        // step.
        const btVector3 w = body.getAngularVelocity();
        const float len = w.length();
        if (len > rb.maxAngularVelocity() && len > 0.0f)
            body.setAngularVelocity(w * (rb.maxAngularVelocity() / len));
        const btTransform& pose = body.getWorldTransform();
        // A body that did not move leaves its Transform alone, so resting bodies cause no scene
        // writes.
        if (pose == b.preStepTransform)
            continue;
        Transform& t = rb.transform();
        t.setPositionAndRotation(toGlm(pose.getOrigin()),
                                 glm::normalize(toGlm(pose.getRotation())));
        // Read back from the Transform instead of copied from Bullet, so that the exact comparison
        // in syncBodyPose holds even if the setter rounds.
        b.writtenPosition = t.position();
        b.writtenRotation = t.rotation();
    }
}

// Creates the world on first use and hands it to the engine. The constructor sets gCurrent, so the
// dereference below is valid. current() never creates one and may return null.
PhysicsWorld& PhysicsWorld::instance() {
    if (!gCurrent)
        Engine::instance().addSystem(std::make_unique<PhysicsWorld>());
    return *gCurrent;
}

PhysicsWorld* PhysicsWorld::current() {
    return gCurrent;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    gCurrent = this;
    // The listener is registered once per process and goes through gCurrent, so it serves later
    // worlds and does nothing while there is none.
    static const bool listening = [] {
        World::instance().addRemovalListener([](GameObject& go) {
            if (gCurrent)
                gCurrent->objectRemoved(go);
        });
        return true;
    }();
    (void)listening;
    gContactAddedCallback = combineMaterials;
    gCompoundChildShapePairCallback = childPairWanted;
    gCompoundCompoundChildShapePairCallback = childPairWanted;
}

PhysicsWorld::~PhysicsWorld() {
    impl_.reset();
    // A newer world may have taken over gCurrent, and its pointer must survive this destructor.
    if (gCurrent == this)
        gCurrent = nullptr;
}

void PhysicsWorld::fixedStep(float dt) {
    impl_->sync();
    impl_->preStep(dt);
    // Zero substeps makes Bullet advance exactly once by dt, without storing leftover time or
    // interpolating poses.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->postStep();
    ++stepCount_;
    impl_->contacts.update(impl_->dispatcher, [this](int a, int b) { return layersCollide(a, b); });
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(toBt(gravity));
    // Bodies carry BT_DISABLE_WORLD_GRAVITY, so Bullet does not pass the new value on to them.
    for (auto& b : impl_->bodies) {
        if (!b->kinematic)
            b->body->setGravity(b->owner->useGravity() ? toBt(gravity) : btVector3(0, 0, 0));
    }
}

// Writes both directions to keep the matrix symmetric. Layers out of range are ignored here,
// whereas the two readers below clamp them.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return;
    auto& masks = impl_->masks;
    if (collide) {
        masks[a] |= layerBit(b);
        masks[b] |= layerBit(a);
    } else {
        masks[a] &= ~layerBit(b);
        masks[b] &= ~layerBit(a);
    }
    impl_->refreshAll = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return (impl_->masks[std::clamp(a, 0, 31)] & layerBit(b)) != 0;
}

std::uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
    return impl_->masks[std::clamp(layer, 0, 31)];
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.state())
        return;
    // Both velocities are read before the state is attached and written to the new body
    // afterwards, so motion set earlier carries over.
    const glm::vec3 velocity = rb.velocity();
    const glm::vec3 angular = rb.angularVelocity();
    auto b = std::make_unique<BodyState>();
    b->owner = &rb;
    b->compound = std::make_unique<btCompoundShape>();
    // No motion state is used, since syncBodyPose and postStep carry the poses. The inertia is
    // provisional until configure runs.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, b->compound.get(),
                                                  btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(static_cast<ProxyInfo*>(b.get()));
    b->kinematic = rb.isKinematic();
    const Transform& t = rb.transform();
    const btTransform pose = transformPose(t);
    b->body->setWorldTransform(pose);
    b->body->setInterpolationWorldTransform(pose);
    // Recording the pose now keeps the first sync from taking it for a move, which would wake a
    // body that is to start asleep.
    b->writtenPosition = t.position();
    b->writtenRotation = t.rotation();
    rb.setState(b.get());
    if (!b->kinematic) {
        b->body->setLinearVelocity(toBt(velocity));
        b->body->setAngularVelocity(toBt(angular));
    }
    if (rb.takePendingSleep())
        b->body->setActivationState(ISLAND_SLEEPING);
    impl_->bodies.push_back(std::move(b));
    // Colliders on or below this object may now have a nearer body.
    impl_->attachmentsDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyState* b = rb.state();
    if (!b)
        return;
    if (b->inWorld)
        impl_->world.removeRigidBody(b->body.get());
    for (auto& cs : impl_->colliders) {
        // The compound dies with the body, so the link is cut without unplace, which would
        // otherwise reach into freed memory later. These colliders are placed anew at the next
        // sync.
        if (cs->compoundOf == b) {
            cs->compoundOf = nullptr;
            cs->needsPlace = true;
        }
        if (cs->body == b) {
            cs->body = nullptr;
            cs->needsPlace = true;
            cs->needsAttach = true;
        }
    }
    rb.setState(nullptr);
    // Frees the state, so b must not be used after this line.
    std::erase_if(impl_->bodies, [b](const auto& p) { return p.get() == b; });
    impl_->attachmentsDirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    if (BodyState* b = rb.state())
        impl_->configure(*b);
}

// Makes only the bookkeeping. With no shape yet, the next sync builds and places the collider.
void PhysicsWorld::addCollider(Collider& c) {
    if (c.state())
        return;
    auto cs = std::make_unique<ColliderState>();
    cs->owner = &c;
    // A number that is never reused, by which removeCollider has the contacts dropped; an address
    // could return for another collider.
    cs->seq = impl_->nextSeq++;
    c.setState(cs.get());
    impl_->colliders.push_back(std::move(cs));
    colliders_.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderState* cs = c.state();
    if (!cs)
        return;
    // Bullet must let go of the shape and object before the last line frees them.
    impl_->unplace(*cs);
    impl_->contacts.drop(cs->seq);
    c.setState(nullptr);
    std::erase(colliders_, &c);
    std::erase_if(impl_->colliders, [cs](const auto& p) { return p.get() == cs; });
}

// Colliders go first, so removeBody is left only with those of other objects. They lose this body
// and look for another one at the next sync.
void PhysicsWorld::objectRemoved(GameObject& go) {
    for (Collider* c : go.getComponents<Collider>())
        removeCollider(*c);
    for (Rigidbody* rb : go.getComponents<Rigidbody>())
        removeBody(*rb);
}

}  // namespace eng
