// What the match's sounds and effects cost: a frame of the game scene at a goal (confetti, the
// crowd's cheer and murmur, contact flashes and a burst of impact sounds) against the same scene
// without them, and the pool's growth and heap use over a hundred plays.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/data_dir.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "game/audio_fx/audio.h"
#include "game/audio_fx/object_pooling.h"
#include "game/audio_fx/particle_controler.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/the.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using striker::The;

void frame() {
    eng::Engine::instance().frame(1.0 / 60.0);
}

struct Scene {
    explicit Scene(const char* name) : dir(name) {
        eng::SceneManager::instance().loadNow("Game");
        for (int i = 0; i < 3; ++i)
            frame();
    }
    ~Scene() { eng::Engine::instance().shutdown(); }
    bench::DataDir dir;
};

// The goal moment: what the net, the camera and the crowd ask for, plus a rattle of impacts.
void Goal() {
    striker::SoundController* sound = The::SoundController.get();
    striker::ParticleControler* fx = The::particleControler.get();
    sound->PlaySound(sound->collisonGoalNet);
    sound->PlaySound(sound->crowdCheer);
    sound->PlaySound(sound->AmbientClip());
    fx->ShowParticle(fx->celebration, glm::vec3(0, 0, 8));
    fx->ShowParticle(fx->goalCollision, glm::vec3(0, 1, 10));
    fx->ShowParticle(fx->collisionLight, glm::vec3(1, 0.5f, 9), 1.0f);
    fx->ShowParticle(fx->targetDestroyEffect, glm::vec3(0, 1.5f, 10), 3.0f);
    for (int i = 0; i < 8; ++i)
        striker::Audio::PlayClipAt(sound->collisionBounds[0], glm::vec3(i, 0, 9), 0.5f, 1.0f, 1.0f,
                                   true);
}

void GoalFrame(benchmark::State& state) {
    Scene scene("soundfx-goal");
    const bool busy = state.range(0) != 0;
    int n = 0;
    for (auto _ : state) {
        if (busy && n++ % 120 == 0)
            Goal();  // every two seconds, so the effects are always in full flow
        frame();
    }
    state.SetLabel(busy ? "goal: confetti, cheer, flashes, impacts" : "same scene, quiet");
}
BENCHMARK(GoalFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void PoolOverAHundredPlays(benchmark::State& state) {
    Scene scene("soundfx-pool");
    auto& scenes = eng::SceneManager::instance();
    long made = 0;
    long heap = 0;
    for (auto _ : state) {
        const int before = striker::ObjectPooling::Instance->CreatedCount();
        for (int play = 0; play < 100; ++play) {
            scenes.loadScene("Game");
            frame();
            frame();
            striker::SoundController* sound = The::SoundController.get();
            counting = true;
            sound->PlaySound(sound->kick);
            striker::Audio::PlayClipAt(sound->collisionBounds[0], glm::vec3(0), 0.6f, 1.0f, 1.0f,
                                       true);
            sound->PlaySound(sound->catchAlly);
            counting = false;
            for (int i = 0; i < 40; ++i)
                frame();
        }
        made += striker::ObjectPooling::Instance->CreatedCount() - before;
        heap += allocations.exchange(0);
    }
    state.counters["pooledObjectsMade"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    state.counters["heapAllocsInPool"] =
        benchmark::Counter(static_cast<double>(heap), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PoolOverAHundredPlays)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
