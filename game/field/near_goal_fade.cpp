#include "game/field/near_goal_fade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/core/the.h"

namespace striker {
namespace {

// Height of a character's chest above its feet: its upper body must show too.
constexpr float kChestHeight = 1.0f;

// The segment from `a` to `b` passes through the box (slab test).
bool SegmentHitsBox(glm::vec3 a, glm::vec3 b, const eng::Bounds& box) {
    const glm::vec3 lo = box.min(), hi = box.max(), d = b - a;
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i])
                return false;
            continue;
        }
        float t0 = (lo[i] - a[i]) / d[i], t1 = (hi[i] - a[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

}  // namespace

void NearGoalFade::Collect() {
    collected_ = true;
    for (eng::MeshRenderer* r : gameObject().getComponentsInChildren<eng::MeshRenderer>()) {
        for (eng::Material* m : r->materials()) {
            if (m)
                parts_.push_back({m, m->color.a, m->blend});
        }
    }
}

bool NearGoalFade::InTheWay() const {
    const eng::Camera* camera = eng::Camera::main();
    BallController* ball = The::BallController.get();
    if (!camera || !ball)
        return false;
    eng::Bounds box;
    bool any = false;
    for (eng::MeshRenderer* r : gameObject().getComponentsInChildren<eng::MeshRenderer>()) {
        if (!any)
            box = r->bounds();
        else
            box.encapsulate(r->bounds());
        any = true;
    }
    if (!any)
        return false;
    // The start view looks over the crossbar at the ball and its holder just in front of the
    // goal: their middles clear the frame while the ball's lower half and the holder's legs are
    // behind the net. Whatever of them is covered counts.
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 at = ball->transform().position();
    const auto* sphere = ball->gameObject().getComponent<eng::SphereCollider>();
    const float radius = sphere ? sphere->radius() * ball->transform().lossyScale().y : 0.0f;
    std::vector<glm::vec3> points = {at, at - up * radius};
    if (const BaseControl* holder = ball->striker.get()) {
        const glm::vec3 feet = holder->transform().position();
        points.insert(points.end(),
                      {feet, feet + up * (0.5f * kChestHeight), feet + up * kChestHeight});
    }
    const glm::vec3 eye = camera->transform().position();
    return std::any_of(points.begin(), points.end(),
                       [&](const glm::vec3& p) { return SegmentHitsBox(eye, p, box); });
}

void NearGoalFade::Apply() {
    for (Part& p : parts_) {
        p.material->color.a = p.alpha * opacity_;
        // A solid frame must be blended to be seen through; it is drawn solid again once back.
        p.material->blend = opacity_ < 1.0f ? eng::BlendMode::Alpha : p.blend;
    }
}

void NearGoalFade::lateUpdate() {
    if (!collected_)
        Collect();
    const float target = InTheWay() ? kSeeThroughAlpha : 1.0f;
    if (opacity_ == target)
        return;
    const float step = kFadeSpeed * eng::Time::unscaledDeltaTime();
    opacity_ =
        target < opacity_ ? std::max(target, opacity_ - step) : std::min(target, opacity_ + step);
    Apply();
}

}  // namespace striker
