#include "engine/core/engine.h"

#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/save_writer.h"

namespace eng {

Engine& Engine::instance() {
    static Engine e;
    return e;
}

void Engine::forEachSystem(const std::function<void(EngineSystem&)>& hook) {
    // By index: a system may be added while the hooks run (a component created inside a step
    // adds the system it needs); it joins in this same pass.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        hook(*systems_[i]);
}

void Engine::addSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

void Engine::frame(double realSeconds) {
    World& world = World::instance();
    Scheduler& scheduler = Scheduler::instance();

    Time::beginFrame(realSeconds);
    // Saves finished off the frame thread report here, on it (failures are logged).
    SaveWriter::instance().deliver();
    Input::beginFrame();
    forEachSystem([&](EngineSystem& s) { s.beginFrame(); });
    world.runPendingStarts();

    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= Time::kFixedDeltaTime) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // drop what a stall left over rather than spiral
            break;
        }
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        Time::beginFixedStep();
        world.runFixedUpdate();
        forEachSystem([&](EngineSystem& s) { s.fixedStep(Time::kFixedDeltaTime); });
        Time::endFixedStep();
    }

    world.runUpdate();
    scheduler.tick();
    forEachSystem([&](EngineSystem& s) { s.update(); });
    world.runLateUpdate();
    forEachSystem([&](EngineSystem& s) { s.render(); });
    scheduler.tickEndOfFrame();
    world.flushDestroyed();
    forEachSystem([&](EngineSystem& s) { s.endFrame(); });
    SceneManager::instance().activatePending();
    Time::endFrame();
}

void Engine::notifySceneUnloading() {
    forEachSystem([&](EngineSystem& s) { s.sceneUnloading(); });
}

void Engine::shutdown() {
    notifySceneUnloading();
    SaveWriter::instance().flush();  // nothing saved is still being written once it is over
    Scheduler::instance().clear();
    World::instance().clear();
    SceneManager::instance().reset();
    systems_.clear();
    fixedAccumulator_ = 0.0;
    Input::reset();
    Time::reset();
}

}  // namespace eng
