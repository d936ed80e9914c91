#pragma once
// A small play scene for the camera: the match controller, a level generator with a goal and
// start points, the striker holding the ball, the aiming control and the game camera with its
// dimming sprite. Every test gets its own data folder and trace.
#include <filesystem>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "../support/trace_file.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/transform.h"
#include "engine/platform/data_folder.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/ball_controller.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/camera/camera_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"
#include "game/services/local_service.h"

namespace striker {

inline void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraScene : public EngineTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    const glm::vec3 goalAt{0, 1, 60};
    const glm::vec3 goalieSpawnAt{0, 0, 55};
    const glm::vec3 startPointAt{0, 32, -95};
    const glm::vec3 bigGamePointAt{45, 18, 0};
    const glm::vec3 strikerAt{-4, 0, -20};
    const glm::vec3 ballAt{-4, 0.25f, -19.4f};

    void SetUp() override {
        EngineTest::SetUp();
        eng::dataFolder::set(dir);
        LocalService::instance().reset();
        GameLogic::ResetStatics();
        Var::saveData = SaveData{};
        Var::saveData.tutorialPassed = true;
        Var::stage = 0;
        ASSERT_TRUE(eng::trace::open((dir / "trace.jsonl").string()));
    }
    void TearDown() override {
        eng::trace::close();
        EngineTest::TearDown();
    }

    // Builds the scene; without a ball the camera keeps waiting for one.
    void build(bool withBall = true) {
        world.beginBuild();
        logic = world.create("GameLogic")->addComponent<GameLogic>();
        logic->goalDistanceCurve = eng::math::AnimationCurve::smooth01();
        eng::GameObject* goal = world.create("Goal");
        goal->transform().setPosition(goalAt);
        generator = world.create("LevelGenerator")->addComponent<LevelGenerator>();
        generator->goal = goal;
        generator->goalieSpawn = goalieSpawnAt;
        generator->cameraStartPoint = startPointAt;
        generator->bigGameCameraStartPoint = bigGamePointAt;
        player = world.create("PlayerControl")->addComponent<PlayerControl>();
        eng::GameObject* s = world.create("Teammate");
        s->tag = "Piece";
        s->transform().setPosition(strikerAt);
        striker = s->addComponent<FriendlyControl>();
        if (withBall)
            addBall();
        eng::GameObject* c = world.create("Main Camera");
        c->tag = "MainCamera";
        c->transform().setPosition({0, 11, -15});
        c->transform().setEulerAngles({40, 0, 0});
        c->addComponent<eng::Camera>();
        eng::GameObject* bg = world.create("Background", &c->transform());
        bg->transform().setLocalPosition({0, 0, 0.5f});
        eng::SpriteRenderer* sprite = bg->addComponent<eng::SpriteRenderer>();
        sprite->color = eng::math::Color{0, 0, 0, 0};
        camera = c->addComponent<CameraControl>();
        camera->background = sprite;
        world.endBuild();
    }
    void addBall() {
        eng::GameObject* b = world.create("Ball");
        b->tag = "Ball";
        b->transform().setPosition(ballAt);
        ball = b->addComponent<BallController>();
        ball->striker = striker;
    }
    // The striker's body in sight of the camera (just in front of it) or out of sight.
    void setStrikerSeen(bool seen) {
        if (!seen) {
            striker->renderer = nullptr;
            return;
        }
        eng::GameObject* body = world.create("StrikerBody", &cam());
        body->transform().setLocalPosition({0, 0, 3});
        auto* mesh = body->addComponent<eng::MeshRenderer>();
        mesh->mesh = eng::AssetDatabase::instance().find<eng::Mesh>("box");
        striker->renderer = mesh;
    }
    // A play in progress: the menu has gone and the stadium show has been seen.
    void startPlay(Phase phase) {
        GameLogic::showStadiumNeeded = false;
        logic->GamePhase = phase;
    }

    eng::Transform& cam() { return camera->transform(); }
    float fov() { return camera->camera->fieldOfView; }
    // Frames until the condition holds (at most `limit`); the number of frames run.
    template <class F>
    int framesUntil(F condition, int limit = 1200) {
        int n = 0;
        while (!condition() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    // Ends the trace and reads back one event's lines (each carries its frame number).
    std::vector<nlohmann::json> trace(const std::string& event) {
        eng::trace::close();
        return traceEvents(dir / "trace.jsonl", event);
    }

    scratch::Dir scratch_{"camera"};  // removed when the test's fixture goes
    const std::filesystem::path dir = scratch_.path();
    GameLogic* logic = nullptr;
    LevelGenerator* generator = nullptr;
    PlayerControl* player = nullptr;
    FriendlyControl* striker = nullptr;
    BallController* ball = nullptr;
    CameraControl* camera = nullptr;
};

}  // namespace striker
