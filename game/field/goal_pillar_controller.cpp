/*
 * Replaces the base obstacle's contact response: here the ball only rebounds with light and sound,
 * and the play goes on whatever outOfBounds says.
 */
#include "game/field/goal_pillar_controller.h"

#include "engine/assets/reflect.h"
#include "engine/physics/collision.h"
#include "game/actors/goalie_control.h"
#include "game/field/field_feedback.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<GoalPillarController, Obstacle>("GoalPillarController");
}

void GoalPillarController::onCollisionEnter(const eng::Collision& collision) {
    const eng::GameObject* other = collision.gameObject;
    if (!other)
        return;
    if (other->compareTag("Piece")) {
        // Characters without a GoalieControl are left alone, because the return below applies to
        // the whole "Piece" tag.
        if (auto* goalie = other->getComponentInParent<GoalieControl>())
            goalie->FindDirection(true);
        return;
    }
    if (field::CurrentPhase() != Phase::Roll || !other->compareTag("Ball"))
        return;
    field::ReleasePreviousController();
    field::ShowCollisionLight(field::ContactPoint(collision));
    field::Play(field::Clip::GoalFrame);
}

}  // namespace striker
