#pragma once
// Turns the touching pairs Bullet found in a step into Enter/Stay/Exit callbacks, one of each
// kind per collider pair per step.
#include <btBulletDynamicsCommon.h>

#include <compare>
#include <cstdint>
#include <functional>
#include <map>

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
    std::map<Key, Pair> pairs_;
};

// The collider a contact point of a collision object belongs to.
ColliderState* colliderOf(const btCollisionObject* object, int childIndex);

}  // namespace eng::detail
