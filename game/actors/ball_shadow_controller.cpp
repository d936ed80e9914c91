/*
 * Keeps a sprite under the ball and sizes and fades it by the ball's height. The start step finds
 * the target and derives the peak height that later scales the ball's height into a curve
 * position, so it has to run before the first update.
 */
#include "game/actors/ball_shadow_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/ball_controller.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace striker {
namespace {
using S = BallShadowController;
[[maybe_unused]] const bool registered = eng::reflect<S>("BallShadowController")
                                             .field("spriteRenderer", &S::spriteRenderer)
                                             .field("shadowSizeCurve", &S::shadowSizeCurve)
                                             .field("shadowOpacityCurve", &S::shadowOpacityCurve)
                                             .field("offset", &S::offset);
}  // namespace

void BallShadowController::start() {
    if (!spriteRenderer)
        spriteRenderer = getComponent<eng::SpriteRenderer>();
    BallController* ball = The::BallController.get();
    if (!target && ball)
        target = &ball->gameObject();
    // Without a target the peak height keeps its default, and updates do nothing until one is set.
    if (!target)
        return;
    const glm::vec3 b = target->transform().position();
    transform().setPosition({b.x, b.y - offset, b.z});
    // Apex of the highest arc a full-power kick can make, so the curves span every flight.
    const float mass = ball ? ball->GetBallMass() : 1.0f;
    const float speed = (Var::SHOOT_FORCE + Var::SHOOT_FORCE_MIN) / mass;
    const float vy = std::sin(glm::radians(Var::MAX_SHOOT_ANGLE)) * speed;
    const float g = eng::Physics::gravity().y;
    // Apex is vy squared over twice gravity, plus the resting height of 0.5: vy 10 and gravity -10
    // give 100 / 20 + 0.5 = 5.5. Without downward gravity the formula has no apex, so 1 is used.
    peakHeight = g < 0.0f ? vy * vy / (-2.0f * g) + 0.5f : 1.0f;
}

void BallShadowController::update() {
    if (!target)
        return;
    eng::Transform& own = transform();
    const glm::vec3 b = target->transform().position();
    const glm::vec3 here = own.position();
    // Share of the gap closed this frame: 0.5 at 0.01 s, the whole gap from 0.02 s up.
    const float k = std::clamp(50.0f * eng::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    own.setPosition(glm::mix(here, glm::vec3(b.x, here.y, b.z), k));
    // A ball centre at 0.5 reads the curves at 0.
    t = (b.y - 0.5f) / peakHeight;
    size = shadowSizeCurve.keys.empty() ? 1.0f : shadowSizeCurve.evaluate(t);
    alpha = shadowOpacityCurve.keys.empty() ? 1.0f : shadowOpacityCurve.evaluate(t);
    if (eng::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->size = glm::vec2(size);
        sprite->color.a = alpha;
    }
}

}  // namespace striker
