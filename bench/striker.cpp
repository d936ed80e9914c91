// Gameplay frames of the game scene around the striker: standing with the ball, aiming with the
// finger held and dragged (the aim update, the path checks and the line drawing on top), and a
// frame while a kicked ball flies up the field.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/data_dir.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/ball_controller.h"
#include "game/actors/player_control.h"
#include "game/core/game_logic.h"
#include "game/core/save_data.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace {

class Scratch {
  public:
    explicit Scratch(const char* name) : dir_(name) {}
    ~Scratch() { eng::Engine::instance().shutdown(); }

  private:
    bench::DataDir dir_;
};

void Frame() {
    eng::Engine::instance().frame(1.0 / 60.0);
}

// The game scene of a returning player on an arc-shooting match, the first striker holding the
// ball and the play under way.
striker::GameLogic* StartAiming() {
    striker::Var::saveData = striker::SaveData{};
    striker::Var::saveData.tutorialPassed = true;
    striker::Var::saveData.match = striker::Var::ARC_TUTORIAL + 1;
    eng::Input::setScreenSize({540, 960});
    eng::SceneManager::instance().loadNow("Game");
    for (int i = 0; i < 3; ++i)
        Frame();
    striker::GameLogic* logic = striker::The::GameLogic.get();
    if (logic) {
        striker::GameLogic::showStadiumNeeded = false;
        logic->playing = true;
        logic->SetPhase(striker::Phase::Aim);
    }
    return logic;
}

void Pointer(eng::InputEvent::Kind kind, glm::vec2 at) {
    eng::Input::queue({kind, at});
}

void FrameHoldingTheBall(benchmark::State& state) {
    Scratch scratch("hold");
    StartAiming();
    for (auto _ : state)
        Frame();
}
BENCHMARK(FrameHoldingTheBall)->Unit(benchmark::kMicrosecond);

// The finger sweeps between a ground pass and a full arc, so the line keeps redrawing, morphing
// and the path checks keep seeing characters come and go.
void FrameAiming(benchmark::State& state) {
    Scratch scratch("aim");
    StartAiming();
    Pointer(eng::InputEvent::Kind::PointerDown, {270, 700});
    Frame();
    const striker::PlayerControl* player = striker::The::PlayerControl.get();
    int i = 0;
    int aimed = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(i++ % 120) / 120.0f;
        const float sweep = t < 0.5f ? t * 2.0f : 2.0f - t * 2.0f;
        Pointer(eng::InputEvent::Kind::PointerMove,
                {270.0f - 120.0f * sweep, 700.0f - 40.0f - 120.0f * sweep});
        Frame();
        aimed += player && player->IsPlayerAiming();
    }
    // Share of the measured frames that showed a valid aim (1 when the sweep never cancels).
    state.counters["aiming"] = static_cast<double>(aimed) / static_cast<double>(i);
}
BENCHMARK(FrameAiming)->Unit(benchmark::kMicrosecond);

// A ball flying up the field over everyone's heads, put back at the start now and then.
void FrameBallInFlight(benchmark::State& state) {
    Scratch scratch("flight");
    striker::GameLogic* logic = StartAiming();
    striker::BallController* ball = striker::The::BallController.get();
    if (!ball || !logic) {
        state.SkipWithError("no ball in the game scene");
        return;
    }
    logic->SetPhase(striker::Phase::Roll);
    ball->transform().setParent(nullptr, true);
    ball->rolling = true;
    eng::Rigidbody* body = ball->rigidbody.get();
    body->setUseGravity(false);
    auto launch = [&] {
        body->setConstraints(striker::BallController::kFree);
        ball->transform().setPosition({0.0f, 4.0f, -10.0f});
        body->setVelocity({0.0f, 0.0f, 6.0f});
    };
    launch();
    int n = 0;
    for (auto _ : state) {
        if (++n % 180 == 0) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        Frame();
    }
}
BENCHMARK(FrameBallInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The line drawing alone, one arc frame and one ground frame per iteration.
void LineDrawing(benchmark::State& state) {
    Scratch scratch("line");
    StartAiming();
    striker::PlayerControl* player = striker::The::PlayerControl.get();
    if (!player) {
        state.SkipWithError("no striker control in the game scene");
        return;
    }
    for (auto _ : state) {
        player->charge = 1.0f;
        player->shootAngle = 40.0f;
        player->SetArcLine(10.0f);
        player->shootAngle = 0.0f;
        player->SetStraightLine(10.0f);
    }
}
BENCHMARK(LineDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
