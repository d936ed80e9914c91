// The striker control's aim line: a straight ground line or the predicted arc with its ground
// shadow and landing marker. Every point eases towards its target in real time, so the line
// grows, bends and collapses smoothly and keeps its pace while the game runs in slow motion.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "game/actors/ball_controller.h"
#include "game/actors/landing_location_controller.h"
#include "game/actors/line_path_checker.h"
#include "game/actors/player_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace striker {
namespace {
constexpr float kPointEase = 15.0f;
constexpr float kArcWidth = 0.15f;
constexpr float kGroundWidth = 0.8f;

// Negative for a downward pull, which is why the range and flight formulas below carry a minus
// sign.
float Gravity() {
    return eng::Physics::gravity().y;
}

// Starting colour for blending key j. When the line's gradient has fewer keys than the target, the
// missing ones are sampled at the target key's time: going from two keys to three, keys 0 and 1
// pair up by index and key 2 is sampled.
eng::math::Color KeyColor(const eng::math::Gradient& g, std::size_t j, float time) {
    if (j < g.colorKeys.size())
        return g.colorKeys[j].color;
    return g.evaluate(time);
}
}  // namespace

// Share of the remaining distance to cover this frame. Speed 15 at 60 frames a second gives 0.25;
// a frame longer than 1/15 s is clamped to 1, so a point lands on its target without overshooting.
float PlayerControl::EaseFraction(float speed) const {
    return std::clamp(speed * eng::Time::unscaledDeltaTime(), 0.0f, 1.0f);
}

void PlayerControl::WearLineMaterial(const eng::Material* material) {
    eng::LineRenderer* line = lineRenderer.get();
    if (!line || !material || line->sharedMaterial() == material)
        return;
    line->setSharedMaterial(material);
    // The queue is written to the material the line hands out after the swap, so it has to be set
    // again whenever another one is put on.
    if (linesOverlay_) {
        if (eng::Material* own = line->material())
            own->renderQueue = 4000;
    }
}

void PlayerControl::MovePointsTowards(const glm::vec3* targets, int count) {
    eng::LineRenderer* line = lineRenderer.get();
    if (!line)
        return;
    // Points are only added here; a line with more than count points keeps the extra ones where
    // they are.
    if (line->positionCount() < count)
        line->setPositionCount(count);
    const float k = EaseFraction(kPointEase);
    for (int i = 0; i < count; ++i)
        line->setPosition(i, glm::mix(line->getPosition(i), targets[i], k));
}

// Point 0 is the far end, as in SetArcLine, so the two shapes ease into each other point by point.
// With ten points, point 0 aims for y -0.1 and z 2.25 * lineLength plus the offset, the last one
// for y -0.01 and the offset alone.
void PlayerControl::SetStraightLine(float lineLength) {
    glm::vec3 targets[kLinePoints];
    for (int i = 0; i < kLinePoints; ++i) {
        const float a = static_cast<float>(kLinePoints - 1 - i);
        targets[i] = {0.0f, -(0.01f * a + 0.01f), 0.25f * a * lineLength + Var::LINE_OFFSET_Z};
    }
    MovePointsTowards(targets, kLinePoints);
    eng::LineRenderer* line = lineRenderer.get();
    // The flat alignment returns only once the far end has eased back near the ground layout, so a
    // line that is still arched is not turned early.
    if (line && line->getPosition(0).y >= -0.15f)
        line->alignment = eng::LineAlignment::TransformZ;
    if (LinePathChecker* checker = linePathChecker.get()) {
        if (!checker->gameObject().activeSelf())
            checker->gameObject().setActive(true);
        // Measured on the eased point, not on its target, so the checker grows along with the
        // visible line.
        checker->SetSize(line ? line->getPosition(2).z : lineLength);
    }
}

// Projectile motion with y negated: a higher point has a smaller y. With velocity.y 5, gravity
// -10, ball height 0.5 and time 0.5, the rise is 2.5 - 1.25, so y is -1.75.
glm::vec3 PlayerControl::ArcPointPositionAtTime(glm::vec3 velocity, float time) const {
    const BallController* ball = The::BallController.get();
    const float height = ball ? ball->transform().position().y : 0.0f;
    const float g = Gravity();
    return {0.0f, -(velocity.y * time + 0.5f * g * time * time + height),
            velocity.z * time + Var::LINE_OFFSET_Z};
}

void PlayerControl::SetArcLine(float straightLineLenght) {
    const BallController* ball = The::BallController.get();
    const float mass = ball ? ball->GetBallMass() : 1.0f;
    const float k = Var::SHOOT_FORCE * charge + Var::SHOOT_FORCE_MIN;
    const float theta = glm::radians(shootAngle);
    const GameLogic* logic = The::GameLogic.get();
    // In arc shooting the direction is built from the angle in local axes, matching
    // BallController::AddForce, which applies it as a relative force.
    const glm::vec3 u = logic && logic->IsArcShooting()
                            ? glm::vec3(0.0f, std::sin(theta), std::cos(theta)) * k
                            : k * transform().forward();
    const glm::vec3 v = u / mass;
    LandingLocationController* landing = Landing();
    if (shootAngle < Var::MIN_SHOOT_ANGLE_VISUALIZE) {
        if (landing)
            landing->HideLandingLocation();
        SetStraightLine(straightLineLenght);
        return;
    }
    const float g = Gravity();
    // Distance until the ball is back at launch height. Speed 10 at 45 degrees with gravity -10
    // gives 100 / 10 = 10; the flight time below is then 1.41 s, and 7.07 * 1.41 is the same 10.
    const float range = -glm::dot(v, v) * std::sin(2.0f * theta) / g;
    if (landing) {
        const glm::vec3 b = ball ? ball->transform().position() : transform().position();
        const glm::vec3 f = transform().forward();
        landing->transform().setPosition({b.x + f.x * range, 0.1f, b.z + f.z * range});
        if (landing->IsInGoalArea())
            landing->HideLandingLocation();
        else
            landing->ShowLandingLocation();
    }
    const float flight = 2.0f * v.y / -g;
    glm::vec3 targets[kLinePoints];
    for (int i = 0; i < kLinePoints; ++i) {
        const float share = static_cast<float>(kLinePoints - 1 - i) / (kLinePoints - 1);
        targets[i] = ArcPointPositionAtTime(v, flight * share);
    }
    MovePointsTowards(targets, kLinePoints);
    eng::LineRenderer* line = lineRenderer.get();
    if (line && line->getPosition(0).y <= -0.46f)
        line->alignment = eng::LineAlignment::View;
}

// The arc material goes on here and the ground material in BlendLineColors, so both have to run
// for the line to change looks in either direction.
void PlayerControl::UpdateLineLooks() {
    eng::LineRenderer* line = lineRenderer.get();
    if (!line)
        return;
    const bool arc = shootAngle >= Var::MIN_SHOOT_ANGLE_VISUALIZE;
    if (arc)
        WearLineMaterial(arcLineMat);
    const float width = arc ? kArcWidth : kGroundWidth;
    const float k = EaseFraction(kPointEase);
    line->startWidth += (width - line->startWidth) * k;
    line->endWidth += (width - line->endWidth) * k;

    eng::LineRenderer* shadow = shadowLineRenderer.get();
    if (!shadow)
        return;
    // Tests the eased far end, so the shadow waits until the line has visibly lifted.
    const bool showShadow = arc && line->getPosition(0).y <= -0.35f;
    shadow->setEnabled(showShadow);
    if (!showShadow)
        return;
    const float ks = EaseFraction(2.0f * kPointEase);
    shadow->startWidth += (kArcWidth - shadow->startWidth) * ks;
    shadow->endWidth += (kArcWidth - shadow->endWidth) * ks;
    if (shadow->positionCount() != kShadowPoints)
        shadow->setPositionCount(kShadowPoints);
    // Far end, middle and near end; x and z are copied and y comes from lift. The line needs at
    // least ten points for these indices.
    const int from[kShadowPoints] = {0, 5, 9};
    const float lift[kShadowPoints] = {0.05f, 0.1f, 0.15f};
    for (int j = 0; j < kShadowPoints; ++j) {
        const glm::vec3 p = line->getPosition(from[j]);
        shadow->setPosition(j, {p.x, lift[j], p.z});
    }
}

void PlayerControl::BlendLineColors() {
    eng::LineRenderer* line = lineRenderer.get();
    if (!line)
        return;
    const bool arc = shootAngle >= Var::MIN_SHOOT_ANGLE_VISUALIZE;
    if (!arc)
        WearLineMaterial(baseLineMat);
    const eng::math::Gradient& target = arc ? airGradient : floorGradient;
    const float k = EaseFraction(5.0f);
    eng::math::Gradient blended;
    blended.mode = target.mode;
    blended.colorKeys.reserve(target.colorKeys.size());
    for (std::size_t j = 0; j < target.colorKeys.size(); ++j) {
        const eng::math::ColorKey& key = target.colorKeys[j];
        const eng::math::Color from = KeyColor(line->colorGradient, j, key.time);
        eng::math::ColorKey out;
        out.time = key.time;
        out.color = {from.r + (key.color.r - from.r) * k, from.g + (key.color.g - from.g) * k,
                     from.b + (key.color.b - from.b) * k, 1.0f};
        blended.colorKeys.push_back(out);
    }
    // Only colours are eased; mode, key times and alpha are the target's at once.
    blended.alphaKeys = target.alphaKeys;
    line->colorGradient = std::move(blended);
}

// Resets the gradients that BlendLineColors aims for; the line's own colours stay until that
// method eases them.
void PlayerControl::ResetLineState() {
    floorGradient = neutralFloorGradient;
    airGradient = neutralAirGradient;
    if (LinePathChecker* checker = linePathChecker.get()) {
        if (checker->gameObject().activeSelf())
            checker->gameObject().setActive(false);
    }
    if (LandingLocationController* landing = Landing())
        landing->HideLandingLocation();
}

// One call moves the points a single easing step towards the origin, so collapsing the line takes
// repeated calls.
void PlayerControl::ClearLine() {
    ResetLineState();
    const glm::vec3 origin[kLinePoints] = {};
    MovePointsTowards(origin, kLinePoints);
}

void PlayerControl::ClearInstantlyLine() {
    ResetLineState();
    if (eng::LineRenderer* line = lineRenderer.get()) {
        for (int i = 0; i < line->positionCount(); ++i)
            line->setPosition(i, glm::vec3(0.0f));
    }
}

}  // namespace striker
