/*
 * Turns a body entering the net volume into its result. In the own goal the ball goes straight to
 * the out-of-bounds ending, while in the other goal it scores only during live play. Characters
 * that wander in are given a new heading.
 */
#include "game/field/goal_controller.h"

#include "engine/assets/reflect.h"
#include "engine/physics/collider.h"
#include "game/actors/base_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/field/field_feedback.h"
#include "game/levels/level_generator.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<GoalController>("GoalController").field("isAlly", &GoalController::isAlly);
}

void GoalController::onTriggerEnter(eng::Collider& other) {
    const eng::GameObject& body = other.gameObject();
    if (body.compareTag("Ball")) {
        if (isAlly)
            OwnGoal(other);
        else if (field::PlayLive())
            Score(other.transform().position());
        return;
    }
    if (BaseControl* character = field::Character(&body))
        character->FindDirection(true);
}

void GoalController::Score(glm::vec3 ballPosition) {
    GameLogic* logic = The::GameLogic.get();
    field::Play(field::Clip::GoalNet);
    // Without a GameLogic object the static score is raised directly, so the goal still counts.
    if (logic)
        logic->SetScore(GameLogic::Score() + 1);
    else
        GameLogic::score += 1;
    Var::stage += 1;
    GameLogic::failedAttempts = 0;
    if (GameUI* ui = The::GameUI.get()) {
        if (InGameUI* display = ui->screens.inGameUI.get())
            display->SetCurrency();
    }
    field::Play(field::Clip::CrowdCheer);
    // The frame flash runs on the level generator, one at a time.
    if (LevelGenerator* generator = The::LevelGenerator.get())
        generator->AnimateGoal();
    GameLogic::lastPlayerIndex = -1;
    // This comes last so that whatever reacts to the end of the play finds the score and stage
    // already raised, failedAttempts at 0 and lastPlayerIndex at -1.
    field::EndPlay(Phase::Goal, ballPosition);
}

void GoalController::OwnGoal(eng::Collider& ball) {
    field::Play(field::Clip::Bounds);
    // A trigger reports no contact points, so the point of the ball's collider nearest to this
    // goal's origin stands in for one.
    const glm::vec3 point = ball.closestPoint(transform().position());
    field::ShowCollisionLight(point);
    field::Whistle();
    field::EndPlay(Phase::OutOfBounds, point);
}

}  // namespace striker
