// Animation cost per frame: characters on the shipped rig and controllers, each in its own
// state, advanced and posed by one engine frame.
#include <benchmark/benchmark.h>

#include "engine/anim/animator.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace {

void AnimatedCharacters(benchmark::State& state) {
    const char* states[] = {"Run", "Idle", "Victory_2", "Goal_1", "Kick", "DefeatIdle"};
    const eng::Template* rig = eng::TemplateCache::instance().get("CharacterRig");
    const eng::Template* keeper = eng::TemplateCache::instance().get("GoalkeeperRig");
    for (int i = 0; i < state.range(0); ++i) {
        eng::GameObject* go = eng::instantiate(i == 0 ? keeper : rig);
        auto* a = go->getComponent<eng::Animator>();
        if (i == 0)
            a->setTrigger("stepLeft");
        else
            a->play(states[i % 6], 0, 0.1f * static_cast<float>(i % 10));
    }
    eng::Engine::instance().frame(1.0 / 60.0);
    for (auto _ : state)
        eng::Engine::instance().frame(1.0 / 60.0);
    eng::Engine::instance().shutdown();
}
BENCHMARK(AnimatedCharacters)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
