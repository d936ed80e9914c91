/*
 * Answers the camera's questions about the ball, striker, player, level and ladder, and passes a
 * few display requests on to other systems. Each query looks its object up afresh through The or
 * the World and keeps nothing between calls. When the object is absent, a query returns null,
 * false, zero or a fixed default, so camera code can run in a scene that lacks it.
 */
#include "game/camera/camera_subjects.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/actors/player_control.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/the.h"
#include "game/levels/level_generator.h"
#include "game/meta/lucky_ladder.h"
#include "game/meta/skin_catalogue.h"

namespace striker::cameraSubjects {
namespace {

// A start point given as a bare position looks at the centre of the field.
Pose LookingAtFieldCentre(glm::vec3 position) {
    Pose pose;
    pose.position = position;
    // The field's centre is the origin, so the view direction is the negated position. From (0,
    // 30, -90) it is (0, -30, 90): heading 0, tilted about 18 degrees down.
    pose.euler = eng::math::toEuler(eng::math::lookRotation(eng::math::normalized(-position)));
    return pose;
}

}  // namespace

bool HaveBall() {
    return The::BallController.get() != nullptr;
}

// A zero result may mean no ball or a ball at the origin; HaveBall tells the two apart.
glm::vec3 BallPosition() {
    BallController* ball = The::BallController.get();
    return ball ? ball->transform().position() : glm::vec3(0.0f);
}

// Null in two cases: there is no ball, or the ball has no striker at the moment. Callers must
// check.
BaseControl* Striker() {
    BallController* ball = The::BallController.get();
    return ball ? ball->striker.get() : nullptr;
}

bool IsPlayerAiming() {
    PlayerControl* player = The::PlayerControl.get();
    return player && player->IsPlayerAiming();
}

glm::vec2 AimDrag() {
    PlayerControl* player = The::PlayerControl.get();
    return player ? player->offset : glm::vec2(0.0f);
}

bool IsSeen(const BaseControl& character) {
    return character.isSeen();
}

Pose CameraStartPoint() {
    LevelGenerator* generator = The::LevelGenerator.get();
    return LookingAtFieldCentre(generator ? generator->cameraStartPoint : glm::vec3(0, 30, -90));
}

// Without a generator the view is from the side: (45, 18, 0) looks along negative x, about 22
// degrees down.
Pose BigGameCameraStartPoint() {
    LevelGenerator* generator = The::LevelGenerator.get();
    return LookingAtFieldCentre(generator ? generator->bigGameCameraStartPoint
                                          : glm::vec3(45, 18, 0));
}

glm::vec3 GoalPosition() {
    LevelGenerator* generator = The::LevelGenerator.get();
    eng::GameObject* goal = generator ? generator->goal.get() : nullptr;
    return goal ? goal->transform().position() : glm::vec3(0.0f);
}

glm::vec3 GoalieSpawn() {
    LevelGenerator* generator = The::LevelGenerator.get();
    return generator ? generator->goalieSpawn : glm::vec3(0.0f);
}

glm::vec2 StandsHalfSize() {
    LevelGenerator* generator = The::LevelGenerator.get();
    return generator ? generator->standsHalfSize() : glm::vec2(0.0f);
}

bool AnyShirtLocked() {
    return skins::AnyShirtLocked();
}

// `out` is written only on success, so a caller must not use it after a false result; the ladder
// routines declare theirs without a value.
bool LadderBoardPosition(glm::vec3& out) {
    eng::GameObject* board = eng::World::instance().find("LuckyLadder");
    if (!board)
        return false;
    out = board->transform().position();
    return true;
}

void ShowFirstRow() {
    for (LuckyLadderController* ladder :
         eng::World::instance().findObjectsOfType<LuckyLadderController>(false))
        ladder->ShowFirstRow();
}

void ShowContinueButton() {}

void ShowCelebration(glm::vec3 position) {
    if (ParticleControler* effects = The::particleControler.get())
        effects->ShowParticle(effects->celebration.get(), position);
}

}  // namespace striker::cameraSubjects
