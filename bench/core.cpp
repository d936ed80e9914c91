// Engine core costs: instantiating and removing a stage-sized template, reloading a scene of
// that size, and one frame of 500 idle components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/content_paths.h"
#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "tests/support/scratch.h"

namespace {

// A component that overrides no step, so what is timed is the engine's own handling of objects and
// components. bigTree describes a tree of them, which one benchmark instantiates from a parsed
// template and another writes out as a scene file to reload; the third adds the component from
// code. The benchmarks share the engine's singletons, so each shuts the engine down at its end.
class Idle : public eng::Component {
  public:
    float speed = 0.0f;
    glm::vec3 offset{0.0f};
    eng::Ref<eng::GameObject> target;
};

// Runs during static initialization, so the type name in bigTree's JSON is registered before a
// benchmark parses it. The constant itself is never read; it exists for the side effect of the
// call.
[[maybe_unused]] const bool registered = eng::reflect<Idle>("BenchIdle")
                                             .field("speed", &Idle::speed)
                                             .field("offset", &Idle::offset)
                                             .field("target", &Idle::target);

// 1 root, 20 groups of 14 children plus 19 loose children: 300 objects.
nlohmann::json bigTree() {
    nlohmann::json root = {{"name", "Stage"}, {"children", nlohmann::json::array()}};
    int count = 1;
    for (int g = 0; g < 20; ++g) {
        nlohmann::json group = {
            {"name", "G" + std::to_string(g)},
            {"position", {g, 0, 0}},
            {"components", {{{"type", "BenchIdle"}, {"speed", 1.5}, {"target", ""}}}},
            {"children", nlohmann::json::array()}};
        ++count;
        for (int c = 0; c < 14; ++c, ++count) {
            group["children"].push_back(
                {{"name", "C" + std::to_string(c)},
                 {"components", {{{"type", "BenchIdle"}, {"offset", {1, 2, 3}}}}}});
        }
        // push_back copies the group, so its children have to be in place by now.
        root["children"].push_back(group);
    }
    while (count < 300)
        root["children"].push_back({{"name", "L" + std::to_string(count++)}});
    return root;
}

void InstantiateAndRemove300(benchmark::State& state) {
    // Parsed once, outside the timing. The loop works from the raw pointer, so t has to outlive
    // it.
    auto t = eng::TemplateCache::instance().parse(bigTree(), "Stage", "bench", nullptr);
    for (auto _ : state) {
        eng::GameObject* go = eng::instantiate(t.get());
        // Removed within the same pass, as no engine frame runs here and the world would otherwise
        // grow with each iteration.
        eng::World::instance().destroyImmediate(go);
    }
    eng::Engine::instance().shutdown();
}
BENCHMARK(InstantiateAndRemove300)->Unit(benchmark::kMicrosecond);

void ReloadSceneOf300(benchmark::State& state) {
    const scratch::Dir dir("bench-content");
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the scene is loaded.
    std::ofstream(dir / "scenes" / "Big.json") << nlohmann::json{{"objects", {bigTree()}}}.dump();
    eng::content::setRoot(dir.path());
    eng::TemplateCache::instance().clear();
    auto& scenes = eng::SceneManager::instance();
    // An untimed first load, so that the first timed pass replaces a loaded scene just as the
    // later ones do.
    scenes.loadNow("Big");
    for (auto _ : state) {
        // This asks for the load and the next frame carries it out, so the two are timed together.
        scenes.loadScene("Big");
        eng::Engine::instance().frame(1.0 / 60.0);
    }
    eng::Engine::instance().shutdown();
    eng::TemplateCache::instance().clear();
}
BENCHMARK(ReloadSceneOf300)->Unit(benchmark::kMicrosecond);

void FrameWith500IdleComponents(benchmark::State& state) {
    for (int i = 0; i < 500; ++i)
        eng::World::instance().create("Idle")->addComponent<Idle>();
    // Takes the first-frame steps of the new components out of the timing.
    eng::Engine::instance().frame(1.0 / 60.0);
    for (auto _ : state)
        eng::Engine::instance().frame(1.0 / 60.0);
    eng::Engine::instance().shutdown();
}
BENCHMARK(FrameWith500IdleComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
