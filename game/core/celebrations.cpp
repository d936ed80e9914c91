// How a match closes on the field: the winners' line-up after a won big game, the players'
// dejection after a match lost on the clock, and the camera's way to the result screen.
#include <glm/geometric.hpp>
#include <limits>
#include <set>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/audio_fx/sound_controller.h"
#include "game/camera/camera_control.h"
#include "game/core/game_logic.h"
#include "game/core/resource_manager.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/fan_controller.h"
#include "game/levels/level_generator.h"
#include "game/ui/game_ui.h"

namespace striker {
namespace {

const char* const kResultScreen = "GameOverScreen";
const char* const kExtraTimeScreen = "ExtraTimeScreen";

// The winners stand this far in front of the opponents' goal, in a cleared circle.
constexpr float kWinnersBeforeGoal = 20.0f;
constexpr float kClearRadius = 9.0f;
constexpr float kEnemyPushBack = 15.0f;
constexpr int kGoalkeeperLayer = 13;

// The player's side: the stage's teammates and the own goalkeeper, who starts every play with
// the ball.
std::vector<BaseControl*> ownSide(const LevelGenerator& generator) {
    // The keeper comes first, then the teammates in stage order; empty references are skipped, so
    // callers can use each pointer unchecked.
    std::vector<BaseControl*> side;
    if (eng::GameObject* keeper = generator.allyGoalie.get()) {
        if (auto* c = keeper->getComponent<BaseControl>())
            side.push_back(c);
    }
    for (const auto& mate : generator.teammates) {
        if (FriendlyControl* m = mate.get())
            side.push_back(m);
    }
    return side;
}

// Compares addresses, because AIControllers is walked as one list and the celebrations have to
// leave the stage's teammates out of the opponents' reactions.
bool isTeammate(const BaseControl& c, const LevelGenerator& generator) {
    for (const auto& mate : generator.teammates) {
        if (mate.get() == &c)
            return true;
    }
    return false;
}

// The reaction is a member function pointer, so one loop serves both stands; isEnemy selects which
// fans respond.
void crowdOf(bool enemySide, void (FanController::*reaction)()) {
    LevelGenerator* generator = The::LevelGenerator.get();
    if (!generator)
        return;
    for (const auto& ref : generator->fans) {
        if (FanController* fan = ref.get(); fan && fan->isEnemy == enemySide)
            (fan->*reaction)();
    }
}

void playAmbience() {
    SoundController* sound = The::SoundController.get();
    if (!sound || sound->ambient.empty())
        return;
    // The modulo keeps the running index inside the list whatever its length; the empty list was
    // turned away above, since a modulo by zero is undefined.
    const auto index =
        static_cast<std::size_t>(SoundController::ambientIndex) % sound->ambient.size();
    sound->PlaySound(sound->ambient[index]);
}

// Clears the ground where the winners will stand: opponents step back out of the picture,
// loose pieces of the stage go; goalkeepers and the pitch stay.
void clearWinnersCircle(glm::vec3 centre) {
    // An object with several colliders appears several times in the overlap result. Without this
    // set an opponent with two colliders would be moved back 30 units instead of 15.
    std::set<eng::GameObject*> handled;
    for (eng::Collider* collider : eng::Physics::overlapSphere(centre, kClearRadius)) {
        eng::GameObject& object = collider->gameObject();
        if (!handled.insert(&object).second)
            continue;
        // The name is tested first, so an object with "Enemy" in its name is moved rather than
        // switched off, whatever its layer or tag.
        if (object.name.find("Enemy") != std::string::npos)
            object.transform().translate({0.0f, 0.0f, -kEnemyPushBack}, true);
        else if (object.layer() != kGoalkeeperLayer && !object.compareTag("Field"))
            object.setActive(false);
    }
}

}  // namespace

// Stops the ball, lets the opponents and their fans despair, swaps the player's side for the
// winners' group and then opens the result screen, at once with skipStage and otherwise through
// the delayed routine.
void GameLogic::VictoryCelebration(bool skipStage) {
    if (BallController* ball = The::BallController.get())
        ball->StopBall();
    LevelGenerator* generator = The::LevelGenerator.get();
    glm::vec3 centre(0.0f);
    if (generator) {
        for (const auto& ref : generator->AIControllers) {
            BaseControl* c = ref.get();
            // A character in the middle of a dive is left as it is; the others become colliders
            // and take the defeat pose.
            if (c && !isTeammate(*c, *generator) && c->currentState != BaseControl::State::Dive) {
                c->SetAsColliders();
                c->SetTriggerDefeatIdle();
            }
        }
        // The winners take their place.
        for (BaseControl* mate : ownSide(*generator))
            mate->gameObject().setActive(false);
        // A goal spawn at z 50 puts the winners at z 30. The height is set to zero so they stand
        // on the ground, not at the spawn's height. Without a level generator the centre stays at
        // the origin.
        centre = generator->goalieSpawn + glm::vec3(0.0f, 0.0f, -kWinnersBeforeGoal);
        centre.y = 0.0f;
    }
    crowdOf(true, &FanController::SetTriggerDefeatIdle);
    // Has to run before the winners are created: colliders of theirs inside the circle would
    // otherwise be switched off with the loose pieces.
    clearWinnersCircle(centre);

    eng::GameObject* winners = nullptr;
    if (ResourceManager* resources = The::resourceManager.get(); resources)
        winners = eng::instantiate(resources->winnersTemplate, centre, glm::quat(1, 0, 0, 0));
    // The routine runs over later frames, so it gets a reference it can test again. If no template
    // was there, the reference is empty and the routine uses the centre instead.
    eng::Ref<eng::GameObject> target(winners);

    if (skipStage) {
        if (CameraControl* camera = The::CameraControl.get())
            camera->SetTargetPosition(centre, true);
        if (GameUI* ui = The::GameUI.get())
            ui->SwitchScreens(kResultScreen, true);
        return;
    }
    playAmbience();
    // Ends a result routine still waiting, so that two of them cannot both move the camera and
    // open a screen.
    stopCoroutine(resultRoutine_);
    resultRoutine_ = startCoroutine(
        GameEndScreenOpenAnimation(target, centre, false, Var::CAMERA_MOVE_DELAY_ON_VICTORY));
}

// Opponents cheer while the own side and its fans are dejected; the camera then goes to the own
// player standing nearest to it.
void GameLogic::DefeatCelebration() {
    if (BallController* ball = The::BallController.get())
        ball->StopBall();
    LevelGenerator* generator = The::LevelGenerator.get();
    BaseControl* nearest = nullptr;
    if (generator) {
        for (const auto& ref : generator->AIControllers) {
            BaseControl* c = ref.get();
            if (c && !isTeammate(*c, *generator) && c->currentState != BaseControl::State::Dive)
                c->SetTriggerVictorydle();
        }
        const CameraControl* camera = The::CameraControl.get();
        // Without a camera the distances are measured from the origin, so a player is still
        // chosen.
        const glm::vec3 eye = camera ? camera->transform().position() : glm::vec3(0.0f);
        float best = std::numeric_limits<float>::infinity();
        // Ties go to the first in character order.
        // The own keeper has left the field after the first pass; only those still on it pose.
        for (BaseControl* mate : ownSide(*generator)) {
            if (!mate->gameObject().activeInHierarchy())
                continue;
            mate->SetTriggerDefeatIdle();
            const float d = glm::distance(mate->transform().position(), eye);
            if (d < best) {
                best = d;
                nearest = mate;
            }
        }
    }
    crowdOf(false, &FanController::SetTriggerDefeatIdle);
    // With nobody of the own side on the field, the camera is sent to the origin.
    const glm::vec3 where = nearest ? nearest->transform().position() : glm::vec3(0.0f);
    eng::Ref<eng::GameObject> target(nearest ? &nearest->gameObject() : nullptr);
    stopCoroutine(resultRoutine_);
    resultRoutine_ = startCoroutine(
        GameEndScreenOpenAnimation(target, where, true, Var::CAMERA_MOVE_DELAY_ON_DEFEAT));
}

// Both waits run in real time, so the time scale does not stretch them. The position is read after
// the first wait, which picks up a character that has moved meanwhile.
eng::Routine GameLogic::GameEndScreenOpenAnimation(eng::Ref<eng::GameObject> character,
                                                   glm::vec3 fallback, bool showExtraTime,
                                                   float cameraMoveDelay) {
    co_await eng::WaitForSecondsRealtime{cameraMoveDelay};
    if (CameraControl* camera = The::CameraControl.get()) {
        const eng::GameObject* c = character.get();
        camera->SetTargetPosition(c ? c->transform().position() : fallback, false);
    }
    co_await eng::WaitForSecondsRealtime{Var::END_PLAY_GOAL_SCREEN_OPEN_DELAY};
    // The ad is asked about when the screen opens, not when the play ends, and just for a defeat,
    // as a victory passes showExtraTime false.
    if (GameUI* ui = The::GameUI.get())
        ui->SwitchScreens(showExtraTime && IsRewardedAdReady() ? kExtraTimeScreen : kResultScreen,
                          false);
}

}  // namespace striker
