/*
 * Gives the default contact response of solid things on the pitch, plus the turning helpers that
 * derived obstacles reuse. A contact is settled for the ball first, then for goalkeepers, and only
 * then by whether the character carries the ball.
 */
#include "game/field/obstacle.h"

#include "engine/assets/reflect.h"
#include "engine/physics/collision.h"
#include "game/actors/base_control.h"
#include "game/actors/goalie_control.h"
#include "game/field/field_feedback.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<Obstacle>("Obstacle").field("outOfBounds", &Obstacle::outOfBounds);
}

// An obstacle on layer 15 passes false and sends the character back; one on another layer passes
// true.
void Obstacle::TurnAway(BaseControl& character) const {
    character.FindDirection(gameObject().layer() != kReverseLayer);
}

// The result depends on the layer alone: a body on layer 14 without a GoalieControl is not turned,
// yet still returns true, so the caller does nothing more with it.
bool Obstacle::TurnGoalie(const eng::GameObject& other, bool inverse) {
    if (other.layer() != kGoalieLayer)
        return false;
    if (auto* goalie = other.getComponentInParent<GoalieControl>()) {
        if (inverse)
            goalie->InverseDirection();
        else
            goalie->FindDirection(true);
    }
    return true;
}

void Obstacle::onCollisionEnter(const eng::Collision& collision) {
    const eng::GameObject* other = collision.gameObject;
    if (!other)
        return;
    const glm::vec3 point = field::ContactPoint(collision);
    if (other->compareTag("Ball")) {
        if (!field::BallLoose())
            return;
        field::BounceFeedback(point);
        if (!outOfBounds)
            return;
        field::Whistle();
        field::EndPlay(Phase::OutOfBounds, point);
        return;
    }
    BaseControl* character = field::Character(other);
    if (!character || TurnGoalie(*other, true))
        return;
    if (character->currentState != BaseControl::State::MoveWithBall) {
        TurnAway(*character);
        return;
    }
    // The ball holder ran into the block.
    field::Whistle();
    field::EndPlay(Phase::OutOfBounds, point);
}

}  // namespace striker
