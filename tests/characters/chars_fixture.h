#pragma once
// A small field for character tests: the match controller in a play phase, a ball with a body,
// and characters cloned from the shipped templates. Each test gets its own data folder.
#include <cmath>
#include <filesystem>
#include <glm/vec3.hpp>
#include <string>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/data_folder.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/actors/enemy_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/goalie_control.h"
#include "game/actors/player_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"
#include "game/services/local_service.h"

namespace striker {

inline bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class CharsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::dataFolder::set(dir);
        LocalService::instance().reset();
        GameLogic::ResetStatics();
        // A match is under way, so the controller's first frame starts none.
        GameLogic::GameTime = 100.0f;
        Var::saveData = SaveData{};
        Var::saveData.tutorialPassed = true;
        logic = world.create("GameLogic")->addComponent<GameLogic>();
        player = world.create("PlayerControl")->addComponent<PlayerControl>();
        generator = world.create("LevelGenerator")->addComponent<LevelGenerator>();
        frames(1);
        logic->GamePhase = Phase::Roll;
        logic->playing = true;
    }
    void TearDown() override { EngineTest::TearDown(); }

    template <class T = BaseControl>
    T* spawn(const char* templateName, glm::vec3 at) {
        eng::GameObject* go = eng::instantiate(eng::TemplateCache::instance().get(templateName));
        if (!go)
            return nullptr;
        go->transform().setPosition(at);
        T* c = go->getComponent<T>();
        if (c)
            generator->AIControllers.push_back(c);
        if (auto* enemy = dynamic_cast<EnemyControl*>(c))
            generator->enemies.push_back(enemy);
        return c;
    }

    // A ball on the ground, free to roll, moving at `velocity`.
    BallController* makeBall(glm::vec3 at, glm::vec3 velocity = glm::vec3(0.0f)) {
        eng::GameObject* go = world.create("Ball");
        go->tag = "Ball";
        go->transform().setPosition(at);
        auto* body = go->addComponent<eng::Rigidbody>();
        body->setUseGravity(false);
        go->addComponent<eng::SphereCollider>()->setRadius(0.25f);
        auto* ball = go->addComponent<BallController>();
        body->setVelocity(velocity);
        return ball;
    }

    // A goal-side volume the keeper's dive ray looks for, across the goal mouth at z.
    eng::GameObject* makeGoalSide(const char* tag, int layer, float z) {
        eng::GameObject* go = world.create(tag);
        go->tag = tag;
        go->setLayer(layer);
        go->transform().setPosition({0.0f, 0.5f, z});
        auto* box = go->addComponent<eng::BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({20.0f, 4.0f, 0.5f});
        return go;
    }
    static glm::vec3 at(const BaseControl* c) { return c->transform().position(); }

    // Makes a character active and running, as the match start and activation do.
    static void run(BaseControl* c) {
        c->currentState = BaseControl::State::Move;
        c->canMove = true;
        c->ableToMove = true;
    }

    scratch::Dir scratch_{"chars"};  // removed when the test's fixture goes
    const std::filesystem::path dir = scratch_.path();
    GameLogic* logic = nullptr;
    PlayerControl* player = nullptr;
    LevelGenerator* generator = nullptr;
};

}  // namespace striker
