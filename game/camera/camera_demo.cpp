/*
 * Sets a chosen match state and then ends the play through GameLogic::EndPlay on one chosen frame.
 * start() writes the clock and scores into GameLogic's static fields and the stage positions into
 * the LevelGenerator; update() counts frames until the ending is due, first moving the scorer out
 * of view when asked.
 */
#include "game/camera/camera_demo.h"

#include "engine/assets/reflect.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/levels/level_generator.h"

namespace striker {
namespace {
using D = CameraDemo;
[[maybe_unused]] const bool registered = eng::reflect<D>("CameraDemo")
                                             .field("ending", &D::ending)
                                             .field("endAtFrame", &D::endAtFrame)
                                             .field("gameTime", &D::gameTime)
                                             .field("score", &D::score)
                                             .field("enemyScore", &D::enemyScore)
                                             .field("bigGame", &D::bigGame)
                                             .field("strikerSeen", &D::strikerSeen)
                                             .field("goal", &D::goal)
                                             .field("goalieSpawn", &D::goalieSpawn)
                                             .field("cameraStartPoint", &D::cameraStartPoint);
}  // namespace

void CameraDemo::start() {
    GameLogic::GameTime = gameTime;
    GameLogic::score = score;
    GameLogic::enemyScore = enemyScore;
    if (GameLogic* logic = The::GameLogic.get())
        logic->bigGame = bigGame;
    if (LevelGenerator* generator = The::LevelGenerator.get()) {
        generator->goal = goal;
        generator->goalieSpawn = goalieSpawn;
        generator->cameraStartPoint = cameraStartPoint;
    }
}

void CameraDemo::update() {
    // While ending is None the short-circuit keeps frame_ still. The count is raised before the
    // comparison, so an endAtFrame of 60 fires in the 60th counted update and 0 never matches.
    // Equality holds on that one frame only, so if the logic or the ball is absent then, the play
    // is not ended later.
    if (ending == Phase::None || ++frame_ != endAtFrame)
        return;
    GameLogic* logic = The::GameLogic.get();
    BallController* ball = The::BallController.get();
    if (!logic || !ball)
        return;
    BaseControl* striker = ball->striker.get();
    if (striker && !strikerSeen) {
        // A scorer who ran out of the picture: behind the camera and to its right.
        const glm::vec3 camera = eng::Camera::main() ? eng::Camera::main()->transform().position()
                                                     : glm::vec3(0.0f);
        // Has to come before `where` is read, so that the play ends at the moved position. A
        // camera at (0, 11, -9) puts the scorer at (6, 0, -17).
        striker->transform().setPosition({camera.x + 6.0f, 0.0f, camera.z - 8.0f});
    }
    const glm::vec3 where =
        striker ? striker->transform().position() : ball->transform().position();
    logic->EndPlay(ending, where);
}

}  // namespace striker
