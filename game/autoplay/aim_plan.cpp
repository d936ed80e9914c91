#include "game/autoplay/aim_plan.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "game/core/var.h"

namespace striker::autoplay {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Teammates further than this are out of a pass's reach (the aim line is about this long).
constexpr float kPassReach = 24.0f;
// From this close a shot along the ground has a fair chance.
constexpr float kShotRange = 22.0f;
// Half the width of the goal mouth the player aims into, units.
constexpr float kGoalHalfWidth = 2.2f;

float yawTo(glm::vec3 from, glm::vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z);
}

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// How far an arc pulled by `pull` carries the ball before it lands.
float arcRange(float pull, const FieldView& view) {
    const float theta = (pull - Var::MIN_AIRSHOOT_CHARGE_DIST) * 11.25f;
    if (theta < Var::MIN_SHOOT_ANGLE_VISUALIZE)
        return 0.0f;
    const float f = std::clamp((theta - 20.0f) / 25.0f, 0.0f, 1.0f);
    const float charge = 0.85f + 0.15f * f;
    const float speed = (Var::SHOOT_FORCE * charge + Var::SHOOT_FORCE_MIN) / view.ballMass;
    return speed * speed * std::sin(2.0f * theta * kDegrees) / view.gravity;
}

// The pull whose arc lands nearest `distance`, or 0 when no arc lands there.
float arcPullFor(float distance, const FieldView& view) {
    const float lowest = Var::MIN_AIRSHOOT_CHARGE_DIST + 20.0f / 11.25f + 0.01f;
    const float highest = std::min(view.strength, Var::MAX_CHARGE_DIST);
    if (highest <= lowest || distance < arcRange(lowest, view) * 0.9f ||
        distance > arcRange(highest, view) * 1.05f)
        return 0.0f;
    float lo = lowest, hi = highest;
    for (int i = 0; i < 20; ++i) {
        const float mid = 0.5f * (lo + hi);
        (arcRange(mid, view) < distance ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

}  // namespace

float groundPull(const FieldView& view) {
    // Above the cancel threshold after a longer pull (30 % of the strength), below an arc.
    return std::min(view.strength, std::clamp(0.5f * view.strength, 0.7f, 5.5f));
}

std::vector<AimCandidate> planAims(const FieldView& view) {
    std::vector<AimCandidate> out;
    const float ground = groundPull(view);
    const glm::vec3 s = view.striker;

    const float toGoal = flatDistance(s, view.goal);
    for (float side : {0.0f, -1.0f, 1.0f}) {
        const glm::vec3 aim = view.goal + glm::vec3(side * kGoalHalfWidth, 0.0f, 0.0f);
        out.push_back({yawTo(s, aim), ground, Intent::Shot, view.goal.z - s.z});
        if (view.arcs && side == 0.0f) {
            if (const float pull = arcPullFor(toGoal - 1.5f, view); pull > 0.0f)
                out.push_back({yawTo(s, aim), pull, Intent::Shot, view.goal.z - s.z});
        }
    }
    for (const glm::vec3& t : view.teammates) {
        const float d = flatDistance(s, t);
        if (d > kPassReach * 1.4f || d < 1.0f)
            continue;
        const float gain = t.z - s.z;
        const float yaw = yawTo(s, t);
        if (d <= kPassReach)
            out.push_back({yaw, ground, Intent::Pass, gain});
        if (view.arcs) {
            if (const float pull = arcPullFor(d, view); pull > 0.0f)
                out.push_back({yaw, pull, Intent::Pass, gain});
        }
    }
    for (float degrees : {0.0f, -25.0f, 25.0f, -50.0f, 50.0f})
        out.push_back({degrees * kDegrees, ground, Intent::Open, 0.0f});
    if (view.arcs && view.arcsOnly) {
        // Every heading lifted: the one arc that reaches, or a middle and a long one.
        std::vector<AimCandidate> lifted;
        const float middle = std::min(view.strength, Var::MIN_AIRSHOOT_CHARGE_DIST + 2.8f);
        const float longest = std::min(view.strength, Var::MAX_CHARGE_DIST);
        for (const AimCandidate& c : out) {
            if (c.pull > ground)
                lifted.push_back(c);
            else if (c.intent != Intent::Pass)
                for (float pull : {middle, longest})
                    lifted.push_back({c.heading, pull, c.intent, c.gain});
        }
        return lifted;
    }
    return out;
}

float rateAim(const AimCandidate& c, LineColour colour, const FieldView& view) {
    if (colour == LineColour::None || colour == LineColour::Enemy)
        return -1.0f;
    const float toGoal = flatDistance(view.striker, view.goal);
    const bool arc = c.pull > groundPull(view) + 0.01f;
    switch (c.intent) {
        case Intent::Shot:
            if (colour == LineColour::Friendly)
                return 1.0f;  // a teammate stands in the way of the shot
            if (toGoal > kShotRange * (arc ? 1.6f : 1.0f))
                return 0.5f;
            return 6.0f - toGoal / kShotRange - (arc ? 0.3f : 0.0f);
        case Intent::Pass:
            if (colour != LineColour::Friendly)
                return 0.3f;
            // Forward passes first; a pass back is still better than losing the ball.
            return 3.0f + std::clamp(c.gain / 20.0f, -1.0f, 1.5f) - (arc ? 0.2f : 0.0f);
        case Intent::Open:
            if (colour == LineColour::Friendly)
                return 2.5f;
            return 0.8f + 0.2f * std::cos(c.heading);
    }
    return 0.0f;
}

}  // namespace striker::autoplay
