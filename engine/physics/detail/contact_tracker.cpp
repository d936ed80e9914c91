#include "engine/physics/detail/contact_tracker.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/bullet_state.h"
#include "engine/physics/rigidbody.h"

namespace eng::detail {

namespace {

// Solid shapes closer than this count as touching (the solver keeps resting contacts about here).
constexpr float kContactOffset = 0.01f;

struct PointData {
    glm::vec3 point;
    glm::vec3 normal;  // towards collider a
    float separation;
};

enum class Phase { Enter, Stay, Exit };

struct Event {
    Phase phase;
    bool trigger;
    Ref<Collider> a;
    Ref<Collider> b;
    std::vector<PointData> points;
    glm::vec3 relativeVelocityA{0.0f};  // velocity of b minus velocity of a
    glm::vec3 impulseA{0.0f};
};

struct Current {
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    std::vector<PointData> points;
    glm::vec3 impulseA{0.0f};
};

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
    return !c.enabled() || c.isActiveAndEnabled();
}

void collectReceivers(const GameObject& go, std::vector<Ref<Component>>& out) {
    for (const auto& c : go.components())
        out.emplace_back(c.get());
}

Collision makeCollision(const Event& ev, Collider& self, Collider& other, bool sideA) {
    const float sign = sideA ? 1.0f : -1.0f;
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = &other.gameObject();
    c.transform = &other.transform();
    c.thisCollider = &self;
    c.relativeVelocity = ev.relativeVelocityA * sign;
    c.impulse = ev.impulseA * sign;
    c.contacts.reserve(ev.points.size());
    for (const PointData& p : ev.points)
        c.contacts.push_back({p.point, p.normal * sign, p.separation, &self, &other});
    return c;
}

void deliver(const Event& ev, bool sideA) {
    Collider* self = (sideA ? ev.a : ev.b).get();
    Collider* other = (sideA ? ev.b : ev.a).get();
    if (!live(self) || !live(other))
        return;
    std::vector<Ref<Component>> receivers;
    collectReceivers(self->gameObject(), receivers);
    if (Rigidbody* body = self->attachedRigidbody();
        body && &body->gameObject() != &self->gameObject())
        collectReceivers(body->gameObject(), receivers);
    const Ref<Collider> selfRef = sideA ? ev.a : ev.b;
    const Ref<Collider> otherRef = sideA ? ev.b : ev.a;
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
            const Collision collision = makeCollision(ev, *self, *other, sideA);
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

}  // namespace

ColliderState* colliderOf(const btCollisionObject* object, int childIndex) {
    auto* info = static_cast<ProxyInfo*>(object->getUserPointer());
    if (!info)
        return nullptr;
    if (info->kind == ProxyInfo::Kind::Collider)
        return static_cast<ColliderState*>(info);
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        return nullptr;
    return static_cast<ColliderState*>(compound->getChildShape(childIndex)->getUserPointer());
}

void ContactTracker::drop(std::uint64_t seq) {
    std::erase_if(
        pairs_, [seq](const auto& entry) { return entry.first.a == seq || entry.first.b == seq; });
}

void ContactTracker::update(btDispatcher& dispatcher, const LayerTest& layersCollide) {
    std::map<Key, Current> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderState* c0 = colliderOf(m->getBody0(), pt.m_index0);
            ColliderState* c1 = colliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || (c0->body && c0->body == c1->body))
                continue;
            const bool trigger = c0->trigger || c1->trigger;
            const float distance = pt.getDistance();
            if (trigger ? distance >= 0.0f : distance > kContactOffset)
                continue;
            if (trigger) {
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
            const bool swap = c0->seq > c1->seq;
            ColliderState* a = swap ? c1 : c0;
            ColliderState* b = swap ? c0 : c1;
            Current& cur = now[Key{a->seq, b->seq, trigger}];
            cur.a = a;
            cur.b = b;
            if (trigger)
                continue;
            const glm::vec3 normal = toGlm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            const glm::vec3 point = toGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            cur.points.push_back({point, normal, distance});
            cur.impulseA += normal * pt.getAppliedImpulse();
        }
    }

    std::vector<Event> events;
    for (const auto& [key, pair] : pairs_) {
        if (now.count(key))
            continue;
        Event ev{Phase::Exit, key.trigger, pair.a, pair.b, {}, {}, {}};
        if (Collider* a = pair.a.get(); a && a->attachedRigidbody())
            ev.relativeVelocityA -= a->attachedRigidbody()->velocity();
        if (Collider* b = pair.b.get(); b && b->attachedRigidbody())
            ev.relativeVelocityA += b->attachedRigidbody()->velocity();
        events.push_back(std::move(ev));
    }
    std::map<Key, Pair> next;
    for (auto& [key, cur] : now) {
        const Phase phase = pairs_.count(key) ? Phase::Stay : Phase::Enter;
        Event ev{phase,        key.trigger,           cur.a->owner,
                 cur.b->owner, std::move(cur.points), bodyVelocity(*cur.b) - bodyVelocity(*cur.a),
                 cur.impulseA};
        next.emplace(key, Pair{ev.a, ev.b});
        events.push_back(std::move(ev));
    }
    // Commit before sending: callbacks that remove colliders edit the new pair set.
    pairs_ = std::move(next);
    for (const Event& ev : events) {
        deliver(ev, true);
        deliver(ev, false);
    }
}

}  // namespace eng::detail
