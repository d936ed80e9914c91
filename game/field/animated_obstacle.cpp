/*
 * Moves and spins a block while a play is live and decides what a collision with it means. start
 * places the block and prepares the leg that update then advances through the waypoint helpers. A
 * rolling ball halts the travel and, when outOfBounds is set, ends the play; a character either
 * turns back or, as the ball holder, can end it too. Separately, two coroutines drive the emission
 * colour, and their handles are kept so that a running one can be stopped.
 */
#include "game/field/animated_obstacle.h"

#include "engine/assets/reflect.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/core/the.h"
#include "game/field/field_feedback.h"
#include "game/field/waypoint_path.h"
#include "game/levels/level_generator.h"

namespace striker {
namespace {
using A = AnimatedObstacle;
[[maybe_unused]] const bool registered =
    eng::reflect<A, Obstacle>("AnimatedObstacle")
        .field("movePositions", &A::movePositions)
        .field("drawPositions", &A::drawPositions)
        .field("lineRenderer", &A::lineRenderer)
        .field("renderer", &A::renderer)
        .field("moveIndex", &A::moveIndex)
        .field("isMoving", &A::isMoving)
        .field("setOnMovePos", &A::setOnMovePos)
        .field("turnOffShadowOnCollision", &A::turnOffShadowOnCollision)
        .field("outOfBoundOnPlayerEnter", &A::outOfBoundOnPlayerEnter)
        .field("moveSpeed", &A::moveSpeed)
        .field("rotateSpeedY", &A::rotateSpeedY)
        .field("rotateSpeedZ", &A::rotateSpeedZ)
        .field("rotateSpeedX", &A::rotateSpeedX)
        .field("upWardsForce", &A::upWardsForce)
        .field("shadow", &A::shadow);

const char* const kEmission = "_EMISSION";
const char* const kEmissionColor = "_EmissionColor";
// Path lines lie just above the grass.
constexpr float kLineLift = 0.01f;
}  // namespace

field::Leg AnimatedObstacle::Leg() {
    return {moveIndex, moveLerp, startPos, dist, endSpeed};
}

void AnimatedObstacle::start() {
    // Placement comes first because the steps below depend on it: the line's fallback points read
    // the block's position, and SetStartPos is handed its transform.
    if (setOnMovePos)
        field::PlaceOnWaypoint(transform(), movePositions, Leg());
    rigidbody = gameObject().getComponent<eng::Rigidbody>();
    if (eng::Rigidbody* body = rigidbody.get())
        body->sleep();
    SetLineRenderer();
    SetStartPos();
    moveLerp = 0.0f;
}

void AnimatedObstacle::SetLineRenderer() {
    eng::LineRenderer* line = lineRenderer.get();
    if (!line || drawPositions.size() < 2)
        return;
    std::vector<glm::vec3> points;
    points.reserve(drawPositions.size());
    for (const auto& entry : drawPositions) {
        // An empty entry takes the block's own position, keeping the point count equal to
        // drawPositions.
        const glm::vec3 p = entry ? entry->transform().position() : transform().position();
        points.push_back(p + glm::vec3(0.0f, kLineLift, 0.0f));
    }
    // The points are world positions, so the line must not be shifted by the travelling block's
    // transform.
    line->useWorldSpace = true;
    line->setPositions(points);
}

void AnimatedObstacle::SetStartPos() {
    field::SetStartPos(transform(), movePositions, Leg(), moveSpeed);
}

void AnimatedObstacle::update() {
    if (!field::PlayLive())
        return;
    Move();
    // Not gated by isMoving: a block that does not travel still spins while a play is live.
    Rotate();
}

void AnimatedObstacle::Move() {
    if (!isMoving)
        return;
    field::Move(transform(), movePositions, Leg(), moveSpeed, eng::Time::deltaTime());
}

void AnimatedObstacle::Rotate() {
    const float dt = eng::Time::deltaTime();
    transform().rotate(glm::vec3(rotateSpeedX * dt, rotateSpeedY * dt, rotateSpeedZ * dt), true);
}

void AnimatedObstacle::HideShadow() {
    if (eng::GameObject* s = shadow.get())
        s->setActive(false);
}

void AnimatedObstacle::KnockLoose() {
    if (eng::Rigidbody* body = rigidbody.get()) {
        // Constraints go first, since a frozen axis would swallow the push.
        body->setConstraints(eng::RigidbodyConstraints::None);
        body->addForce(glm::vec3(0.0f, 0.0f, 0.1f), eng::ForceMode::Impulse);
    }
}

void AnimatedObstacle::onCollisionEnter(const eng::Collision& collision) {
    const eng::GameObject* other = collision.gameObject;
    if (!other)
        return;
    const glm::vec3 point = field::ContactPoint(collision);
    if (other->compareTag("Ball")) {
        // A ball that is not rolling has no effect, not even a sound.
        if (!field::BallLoose())
            return;
        field::BounceFeedback(point);
        isMoving = false;
        if (LevelGenerator* generator = The::LevelGenerator.get()) {
            if (eng::GameObject* barrier = generator->backCollider.get())
                barrier->setActive(true);
        }
        field::ReleasePreviousController();
        if (turnOffShadowOnCollision)
            HideShadow();
        if (upWardsForce != 0.0f) {
            if (eng::Rigidbody* body = rigidbody.get())
                body->addForce(glm::vec3(0.0f, upWardsForce, 0.0f), eng::ForceMode::VelocityChange);
        }
        // Without outOfBounds the play goes on: the ball has bounced and the block has stopped
        // travelling.
        if (!outOfBounds)
            return;
        if (turnOffShadowOnCollision)
            HideShadow();
        isMoving = false;
        KnockLoose();
        // Whistle checks that a play is live, so it is called before EndPlay.
        field::Whistle();
        field::EndPlay(Phase::Obstacle, point);
        return;
    }
    BaseControl* character = field::Character(other);
    if (!character)
        return;
    // A goalie turns back even when outOfBoundOnPlayerEnter is set.
    if (other->layer() == kGoalieLayer) {
        character->InverseDirection();
        return;
    }
    // Other characters turn back too, unless the flag is set and the character is moving with the
    // ball.
    if (!outOfBoundOnPlayerEnter || character->currentState != BaseControl::State::MoveWithBall) {
        character->InverseDirection();
        return;
    }
    // The ball holder ran into the moving block.
    field::Whistle();
    if (BallController* ball = The::BallController.get()) {
        // With its collider off, the ball cannot register further hits once the play is lost.
        if (eng::SphereCollider* ballCollider = ball->collider.get())
            ballCollider->setEnabled(false);
    }
    KnockLoose();
    field::EndPlay(Phase::Obstacle, point);
}

eng::Material* AnimatedObstacle::EmissionMaterial() {
    eng::Renderer* body = renderer.get();
    if (!body)
        return nullptr;
    eng::Material* material = body->material();
    if (material)
        material->enableKeyword(kEmission);
    return material;
}

void AnimatedObstacle::ChangeEmissionColor(eng::math::Color color) {
    if (!renderer)
        return;
    // Both routines write the same colour, so a running fade or pulse has to stop before the new
    // fade begins.
    stopCoroutine(emissionColorChange);
    stopCoroutine(blinkAnimation);
    if (!EmissionMaterial())
        return;
    emissionColorChange = startCoroutine(EmissionFade(color));
}

void AnimatedObstacle::BlinkAnimation(eng::math::Color color) {
    if (!renderer)
        return;
    stopCoroutine(blinkAnimation);
    if (!EmissionMaterial())
        return;
    blinkAnimation = startCoroutine(Blink(color));
}

eng::Routine AnimatedObstacle::EmissionFade(eng::math::Color target) {
    float t = 0.0f;
    while (t < 1.0f) {
        // Fetched again each frame, as the renderer handle may have gone empty since the last one.
        eng::Material* material = EmissionMaterial();
        if (!material)
            co_return;
        // Each step starts from the last result, so the colour arrives a little early.
        const eng::math::Color current =
            eng::math::lerp(material->getColor(kEmissionColor), target, eng::math::smooth01(t));
        // Unscaled time keeps the fade's length the same when game time is slowed.
        t += eng::Time::unscaledDeltaTime();
        material->setColor(kEmissionColor, current);
        co_await eng::NextFrame{};
    }
    emissionColorChange = {};
}

eng::Routine AnimatedObstacle::Blink(eng::math::Color color) {
    eng::Material* material = EmissionMaterial();
    if (!material)
        co_return;
    const eng::math::Color start = material->getColor(kEmissionColor);
    // The loop has no exit of its own: the pulse ends when its handle is stopped or the material
    // is gone.
    for (bool towards = true;; towards = !towards) {
        const eng::math::Color goal = towards ? color : start;
        for (float t = 0.0f; t < 1.0f;) {
            t += eng::Time::unscaledDeltaTime();
            eng::Material* m = EmissionMaterial();
            if (!m)
                co_return;
            // Each step closes a fraction t of the remaining gap. With quarter-second frames t is
            // 0.25, 0.5, 0.75 and 1, leaving 75%, 37.5%, 9.4% and 0% of it.
            m->setColor(kEmissionColor, eng::math::lerp(m->getColor(kEmissionColor), goal, t));
            co_await eng::NextFrame{};
        }
    }
}

}  // namespace striker
