/*
 * Ends the play when the ball meets a field boundary, by solid contact or through a trigger, and
 * steers characters that walk into it. Contacts are sorted in a fixed order: the ball, then
 * goalkeepers, then the selected character at the end wall, and finally everyone else, who turns
 * away.
 */
#include "game/field/field_obstacle.h"

#include "engine/assets/reflect.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/actors/player_control.h"
#include "game/core/the.h"
#include "game/field/field_feedback.h"
#include "game/levels/level_generator.h"

namespace striker {
namespace {
using F = FieldObstacle;
[[maybe_unused]] const bool registered = eng::reflect<F, Obstacle>("FieldObstacle")
                                             .field("outInAllCase", &F::outInAllCase)
                                             .field("stopPlayerWithBall", &F::stopPlayerWithBall);
}  // namespace

void FieldObstacle::start() {
    outOfBounds = true;
    // The generator keeps a single end wall, so if several obstacles set this flag, the one that
    // starts last is kept.
    if (stopPlayerWithBall) {
        if (LevelGenerator* generator = The::LevelGenerator.get())
            generator->endOfField = &gameObject();
    }
}

void FieldObstacle::onCollisionEnter(const eng::Collision& collision) {
    const eng::GameObject* other = collision.gameObject;
    if (!other)
        return;
    const glm::vec3 point = field::ContactPoint(collision);
    if (other->compareTag("Ball")) {
        // A ball that is still held gets past this test only with outInAllCase set; the trigger
        // path below makes no such exception.
        if (!field::BallLoose() && !outInAllCase)
            return;
        field::BounceFeedback(point);
        field::Whistle();
        field::EndPlay(Phase::OutOfBounds, point);
        return;
    }
    BaseControl* character = field::Character(other);
    // TurnGoalie has to run before the end-wall test: it claims the contact of a body on the
    // goalkeepers' layer, so a goalkeeper is sent back here and does not reach StopStriker, even
    // when selected.
    if (!character || TurnGoalie(*other, true))
        return;
    PlayerControl* player = The::PlayerControl.get();
    if (stopPlayerWithBall && player && player->selectedBlock.get() == character) {
        StopStriker(*character);
        return;
    }
    TurnAway(*character);
}

void FieldObstacle::StopStriker(BaseControl& striker) {
    if (BallController* ball = The::BallController.get())
        ball->StopRotateWhenRunning();
    striker.currentState = BaseControl::State::Idle;
    striker.ableToMove = false;
    striker.SetTriggerKickStart();
    field::Play(field::Clip::Tension);
}

void FieldObstacle::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Ball") || !field::BallLoose())
        return;
    const glm::vec3 position = other.transform().position();
    field::BounceFeedback(position);
    field::Whistle();
    field::EndPlay(Phase::OutOfBounds, position);
}

}  // namespace striker
