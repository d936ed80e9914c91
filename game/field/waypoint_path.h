#pragma once
// Travel along a closed loop of waypoints, one leg at a time, shared by moving obstacles and
// goal targets. A leg too short to measure completes at once, a speed of zero or less means no
// travel, and an authored index past the end of the list wraps, so the position never becomes
// NaN whatever the content says.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace striker::field {

using Waypoints = std::vector<eng::Ref<eng::GameObject>>;

// The moving part's leg state (fields of the component that owns it).
struct Leg {
    int& moveIndex;
    float& moveLerp;
    glm::vec3& startPos;
    float& dist;
    float& endSpeed;
};

// Shorter legs complete in the frame that reaches them.
constexpr float kShortestLeg = 1e-4f;

// `index` wrapped into [0, count); 0 for an empty list.
int WrapIndex(int index, std::size_t count);
// World position of waypoint `index` (wrapped); `fallback` when it is missing.
glm::vec3 WaypointPosition(const Waypoints& points, int index, glm::vec3 fallback);

// Jumps to waypoint `moveIndex` and aims at the next one.
void PlaceOnWaypoint(eng::Transform& body, const Waypoints& points, Leg leg);
// Begins the leg from the current position towards waypoint `moveIndex`.
void SetStartPos(const eng::Transform& body, const Waypoints& points, Leg leg, float moveSpeed);
// One frame of travel of `deltaTime` seconds.
void Move(eng::Transform& body, const Waypoints& points, Leg leg, float moveSpeed, float deltaTime);

}  // namespace striker::field
