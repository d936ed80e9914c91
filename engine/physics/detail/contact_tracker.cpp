/*
 * Compares the contacts of the current step with the pairs remembered from the last one and sends
 * the difference as callbacks. update() filters Bullet's manifold points into found_, sorts them
 * by pair key, and merges them against pairs_ to build events_: Exits first, then an Enter or Stay
 * for each touching pair. It then commits the new pair set and calls deliver() twice per event,
 * once for each side. Events refer to their points by index into found_, so that list must stay
 * unchanged until the last callback has returned.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/bullet_state.h"
#include "engine/physics/rigidbody.h"

namespace eng::detail {

namespace {

// Solid shapes closer than this count as touching (the solver keeps resting contacts about here).
constexpr float kContactOffset = 0.01f;

// Uses the velocity saved before the step, since the solver has already changed the current one
// for bodies that collided. Without a body the collider counts as still.
glm::vec3 bodyVelocity(const ColliderState& c) {
    return c.body ? c.body->preStepVelocity : glm::vec3(0.0f);
}

bool live(const Collider* c) {
    return c && c->state() && c->isActiveAndEnabled();
}

// Disabled components hear contacts too; removed ones and inactive objects never do.
bool receives(const Component& c) {
    const GameObject& go = c.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyed())
        return false;
    // A disabled component passes at once, while one whose flag is on must also be really active.
    return !c.enabled() || c.isActiveAndEnabled();
}

// Takes a snapshot as Refs, because callbacks may destroy components or change the object's list
// while deliver() is still looping.
void collectReceivers(const GameObject& go, std::vector<Ref<Component>>& out) {
    for (const auto& c : go.components())
        out.emplace_back(c.get());
}

}  // namespace

ColliderState* colliderOf(const btCollisionObject* object, int childIndex) {
    auto* info = static_cast<ProxyInfo*>(object->getUserPointer());
    if (!info)
        return nullptr;
    // A static collider or trigger has its own collision object, so the user pointer is the
    // answer. For a body it names the BodyState, and the collider is found through the user
    // pointer of the compound's child shape.
    if (info->kind == ProxyInfo::Kind::Collider)
        return static_cast<ColliderState*>(info);
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    // An index that names no child gives null, and update() then skips the contact point.
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        return nullptr;
    return static_cast<ColliderState*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Erasing keeps the remaining entries in order, which the binary search in known() needs. Events
// already queued for the collider are not touched; the live() checks in deliver() stop those.
void ContactTracker::drop(std::uint64_t seq) {
    std::erase_if(
        pairs_, [seq](const auto& entry) { return entry.first.a == seq || entry.first.b == seq; });
}

void ContactTracker::deliver(const Event& ev, bool sideA) {
    Collider* self = (sideA ? ev.a : ev.b).get();
    Collider* other = (sideA ? ev.b : ev.a).get();
    if (!live(self) || !live(other))
        return;
    std::vector<Ref<Component>> receivers;
    collectReceivers(self->gameObject(), receivers);
    // A body on an ancestor object hears the contacts of its child colliders too. When body and
    // collider share an object, its components are already collected and must not be called twice.
    if (Rigidbody* body = self->attachedRigidbody();
        body && &body->gameObject() != &self->gameObject())
        collectReceivers(body->gameObject(), receivers);
    const Ref<Collider> selfRef = sideA ? ev.a : ev.b;
    const Ref<Collider> otherRef = sideA ? ev.b : ev.a;
    // Events store their vectors as seen from side a, so side b gets them negated: a relative
    // velocity of (0, -5, 0) for a reads (0, 5, 0) for b.
    const float sign = sideA ? 1.0f : -1.0f;
    for (const Ref<Component>& ref : receivers) {
        // Each callback may remove or switch off either side.
        self = selfRef.get();
        other = otherRef.get();
        if (!live(self) || !live(other))
            return;
        Component* c = ref.get();
        if (!c || !receives(*c))
            continue;
        if (ev.trigger) {
            switch (ev.phase) {
                case Phase::Enter:
                    c->onTriggerEnter(*other);
                    break;
                case Phase::Stay:
                    c->onTriggerStay(*other);
                    break;
                case Phase::Exit:
                    c->onTriggerExit(*other);
                    break;
            }
        } else {
            Collision collision;
            collision.collider = other;
            collision.rigidbody = other->attachedRigidbody();
            collision.gameObject = &other->gameObject();
            collision.transform = &other->transform();
            collision.thisCollider = self;
            collision.relativeVelocity = ev.relativeVelocityA * sign;
            collision.impulse = ev.impulseA * sign;
            collision.contacts.reserve(ev.pointCount);
            for (std::size_t i = ev.firstPoint; i < ev.firstPoint + ev.pointCount; ++i) {
                const Found& p = found_[i];
                collision.contacts.push_back({p.point, p.normal * sign, p.separation, self, other});
            }
            switch (ev.phase) {
                case Phase::Enter:
                    c->onCollisionEnter(collision);
                    break;
                case Phase::Stay:
                    c->onCollisionStay(collision);
                    break;
                case Phase::Exit:
                    c->onCollisionExit(collision);
                    break;
            }
        }
    }
}

bool ContactTracker::known(const Key& key) const {
    // The first entry not less than the key is either the key itself or proof that it is absent;
    // this holds only while pairs_ is sorted.
    const auto it =
        std::lower_bound(pairs_.begin(), pairs_.end(), key,
                         [](const auto& entry, const Key& k) { return entry.first < k; });
    return it != pairs_.end() && it->first == key;
}

void ContactTracker::update(btDispatcher& dispatcher, const LayerTest& layersCollide) {
    // Callbacks do not step the world; if one ever did, its step must not overwrite the lists
    // this one is still sending from.
    if (delivering_)
        return;
    found_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderState* c0 = colliderOf(m->getBody0(), pt.m_index0);
            ColliderState* c1 = colliderOf(m->getBody1(), pt.m_index1);
            // Drops points without a known collider on both sides, and contacts between two
            // colliders of the same body.
            if (!c0 || !c1 || c0 == c1 || (c0->body && c0->body == c1->body))
                continue;
            const bool trigger = c0->trigger || c1->trigger;
            const float distance = pt.getDistance();
            // Triggers need real overlap, while solid shapes may be slightly apart: a distance of
            // 0.005 counts for a solid pair but not for a trigger.
            if (trigger ? distance >= 0.0f : distance > kContactOffset)
                continue;
            if (trigger) {
                // A trigger pair needs a body on at least one side, and a kinematic one will do. A
                // solid pair needs a body that is not kinematic.
                if (!c0->body && !c1->body)
                    continue;
            } else {
                const bool dynamic0 = c0->body && !c0->body->kinematic;
                const bool dynamic1 = c1->body && !c1->body->kinematic;
                if (!dynamic0 && !dynamic1)
                    continue;
            }
            if (!layersCollide(c0->layer, c1->layer))
                continue;
            // The lower seq becomes side a, so a pair has the same key whichever way round Bullet
            // reports it: 7 and 3 give {3, 7} in both cases. Bullet's normal points towards its
            // first object, so it flips along with the sides.
            const bool swap = c0->seq > c1->seq;
            Found f;
            f.a = swap ? c1 : c0;
            f.b = swap ? c0 : c1;
            f.key = Key{f.a->seq, f.b->seq, trigger};
            f.order = static_cast<std::uint32_t>(found_.size());
            if (!trigger) {
                f.hasPoint = true;
                f.normal = toGlm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
                f.point = toGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
                f.separation = distance;
                f.impulse = pt.getAppliedImpulse();
            }
            found_.push_back(f);
        }
    }
    // Brings the points of a pair together, which lets an event describe them as one range. The
    // order field breaks ties because std::sort is not stable.
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    events_.clear();
    next_.clear();
    std::size_t f = 0;
    // Walks both sorted lists in one pass; f only moves forward, and an old key not met in found_
    // becomes an Exit.
    for (const auto& [key, pair] : pairs_) {
        // Pairs gone since the last step (both lists are sorted by key).
        while (f < found_.size() && found_[f].key < key)
            ++f;
        if (f < found_.size() && found_[f].key == key)
            continue;
        // Exit has no contact points or impulse, and its relative velocity comes from the bodies'
        // current velocities. A side that is gone or has no body adds nothing.
        Event ev{Phase::Exit, key.trigger, pair.a, pair.b, 0, 0, {}, {}};
        if (Collider* a = pair.a.get(); a && a->attachedRigidbody())
            ev.relativeVelocityA -= a->attachedRigidbody()->velocity();
        if (Collider* b = pair.b.get(); b && b->attachedRigidbody())
            ev.relativeVelocityA += b->attachedRigidbody()->velocity();
        events_.push_back(std::move(ev));
    }
    for (std::size_t first = 0; first < found_.size();) {
        const Found& head = found_[first];
        std::size_t end = first;
        glm::vec3 impulse(0.0f);
        std::size_t points = 0;
        while (end < found_.size() && found_[end].key == head.key) {
            if (found_[end].hasPoint) {
                impulse += found_[end].normal * found_[end].impulse;
                ++points;
            }
            ++end;
        }
        // Must run before the swap, while pairs_ still holds the last step. As the trigger flag is
        // part of the key, a trigger turned solid while touching gives an Exit for the old pair
        // and an Enter for the new one.
        const Phase phase = known(head.key) ? Phase::Stay : Phase::Enter;
        Event ev{phase,
                 head.key.trigger,
                 head.a->owner,
                 head.b->owner,
                 first,
                 points,
                 bodyVelocity(*head.b) - bodyVelocity(*head.a),
                 impulse};
        // Groups arrive in ascending key order, so next_ is sorted without further work.
        next_.emplace_back(head.key, Pair{ev.a, ev.b});
        events_.push_back(std::move(ev));
        first = end;
    }
    // Commit before sending: callbacks that remove colliders edit the new pair set.
    std::swap(pairs_, next_);
    delivering_ = true;
    for (const Event& ev : events_) {
        deliver(ev, true);
        deliver(ev, false);
    }
    delivering_ = false;
}

}  // namespace eng::detail
