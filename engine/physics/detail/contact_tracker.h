#pragma once
// Turns the touching pairs Bullet found in a step into Enter/Stay/Exit callbacks, one of each
// kind per collider pair per step. Its working lists live from step to step, so a step with as
// many contacts as the one before allocates nothing here.
#include <btBulletDynamicsCommon.h>

#include <compare>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace eng::detail {

struct ColliderState;

class ContactTracker {
  public:
    // Whether two layers collide (the world's matrix).
    using LayerTest = std::function<bool(int, int)>;

    // Reads this step's manifolds and sends the callbacks (which may change anything).
    void update(btDispatcher& dispatcher, const LayerTest& layersCollide);
    // Forgets the pairs of a collider that left the simulation (no Exit is sent).
    void drop(std::uint64_t seq);
    void clear() { pairs_.clear(); }
    std::size_t pairCount() const { return pairs_.size(); }

  private:
    struct Key {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool trigger = false;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    // One touching point (or a trigger overlap) of this step; `order` keeps Bullet's order of
    // the points within a pair.
    struct Found {
        Key key;
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        bool hasPoint = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // towards collider a
        float separation = 0.0f;
        float impulse = 0.0f;
        std::uint32_t order = 0;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        Ref<Collider> a;
        Ref<Collider> b;
        std::size_t firstPoint = 0, pointCount = 0;  // in found_
        glm::vec3 relativeVelocityA{0.0f};           // velocity of b minus velocity of a
        glm::vec3 impulseA{0.0f};
    };
    void deliver(const Event& ev, bool sideA);
    bool known(const Key& key) const;

    std::vector<std::pair<Key, Pair>> pairs_;  // sorted by key
    std::vector<std::pair<Key, Pair>> next_;
    std::vector<Found> found_;
    std::vector<Event> events_;
    bool delivering_ = false;
};

// The collider a contact point of a collision object belongs to.
ColliderState* colliderOf(const btCollisionObject* object, int childIndex);

}  // namespace eng::detail
