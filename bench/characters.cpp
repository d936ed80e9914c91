// One gameplay frame (fixed steps, character steps, the rest of the game scene) on a full stage
// with more and more opponents chasing a ball.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "bench/data_dir.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/ball_controller.h"
#include "game/actors/enemy_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"

namespace {

using striker::BaseControl;

// The Game scene in play, the ball high above the field so the chase never ends in a steal.
void StartPlay() {
    eng::SceneManager::instance().loadNow("Game");
    for (int i = 0; i < 3; ++i)
        eng::Engine::instance().frame(1.0 / 60.0);
    if (striker::GameLogic* logic = striker::The::GameLogic.get()) {
        logic->GamePhase = striker::Phase::Roll;
        logic->playing = true;
    }
    if (striker::BallController* ball = striker::The::BallController.get()) {
        ball->transform().setParent(nullptr);
        ball->transform().setPosition({0, 30, 0});
        if (auto* body = ball->getComponent<eng::Rigidbody>())
            body->setIsKinematic(true);
    }
}

void Finish() {
    eng::Engine::instance().shutdown();
}

// A gameplay frame with N opponents chasing on top of the stage's own cast: the slope between
// the counts is what one more character costs a frame.
void GameFrameWithChasers(benchmark::State& state) {
    const bench::DataDir dir("chars");
    StartPlay();
    const eng::Template* enemy = eng::TemplateCache::instance().get("Enemy");
    const auto chasers = static_cast<int>(state.range(0));
    for (int i = 0; i < chasers; ++i) {
        const float a = static_cast<float>(i) * 0.314f;
        eng::GameObject* go = eng::instantiate(enemy);
        go->transform().setPosition({std::cos(a) * 15.0f, 0, std::sin(a) * 25.0f});
        auto* c = go->getComponent<striker::EnemyControl>();
        c->SetStats(4, 0, 100, 0);
        c->currentState = BaseControl::State::Move;
        c->canMove = true;
        c->ableToMove = true;
    }
    for (auto _ : state)
        eng::Engine::instance().frame(1.0 / 60.0);
    Finish();
}
BENCHMARK(GameFrameWithChasers)->Arg(0)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
