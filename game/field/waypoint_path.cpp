/*
 * Carries a body round a loop of waypoints by interpolating from a stored start position to the
 * current waypoint. SetStartPos measures a leg and converts speed into progress per second; Move
 * adds that progress and sets up the next leg on arrival. Leg is passed by value but holds
 * references, so writes to it reach the owner's fields.
 */
#include "game/field/waypoint_path.h"

#include <glm/geometric.hpp>

#include "engine/math/vec.h"

namespace striker::field {

int WrapIndex(int index, std::size_t count) {
    if (count == 0)
        return 0;
    const int n = static_cast<int>(count);
    // In C++ the remainder takes the sign of the index: with 4 waypoints, -1 gives -1 and becomes
    // 3 below, while 5 gives 1.
    const int wrapped = index % n;
    return wrapped < 0 ? wrapped + n : wrapped;
}

glm::vec3 WaypointPosition(const Waypoints& points, int index, glm::vec3 fallback) {
    if (points.empty())
        return fallback;
    const eng::GameObject* point =
        points[static_cast<std::size_t>(WrapIndex(index, points.size()))];
    return point ? point->transform().position() : fallback;
}

void PlaceOnWaypoint(eng::Transform& body, const Waypoints& points, Leg leg) {
    if (points.empty())
        return;
    leg.moveIndex = WrapIndex(leg.moveIndex, points.size());
    body.setPosition(WaypointPosition(points, leg.moveIndex, body.position()));
    leg.moveIndex = WrapIndex(leg.moveIndex + 1, points.size());
}

void SetStartPos(const eng::Transform& body, const Waypoints& points, Leg leg, float moveSpeed) {
    leg.startPos = body.position();
    if (points.empty())
        return;
    leg.moveIndex = WrapIndex(leg.moveIndex, points.size());
    leg.dist = glm::distance(leg.startPos, WaypointPosition(points, leg.moveIndex, leg.startPos));
    // A speed of 0.5 over a leg of length 2 gives 0.25 per second, so the leg takes 4 seconds. The
    // guard avoids dividing by a length near zero.
    leg.endSpeed = (leg.dist > kShortestLeg && moveSpeed > 0.0f) ? moveSpeed / leg.dist : 0.0f;
}

void Move(eng::Transform& body, const Waypoints& points, Leg leg, float moveSpeed,
          float deltaTime) {
    if (points.empty() || moveSpeed <= 0.0f)
        return;
    const glm::vec3 target = WaypointPosition(points, leg.moveIndex, leg.startPos);
    // Such a leg has an endSpeed of 0 and would never finish by adding progress, so it is
    // completed at once.
    if (leg.dist <= kShortestLeg) {
        leg.moveLerp = 1.0f;
    } else {
        leg.moveLerp += deltaTime * leg.endSpeed;
    }
    body.setPosition(eng::math::lerp(leg.startPos, target, leg.moveLerp));
    if (leg.moveLerp >= 1.0f) {
        leg.moveLerp = 0.0f;
        leg.moveIndex = WrapIndex(leg.moveIndex + 1, points.size());
        SetStartPos(body, points, leg, moveSpeed);
    }
}

}  // namespace striker::field
