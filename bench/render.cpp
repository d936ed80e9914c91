// A stage-sized scene (60 meshes, 3 lines, 2 particle systems): the CPU cost of building one
// camera's render list (culling, sorting, line and particle geometry) headless, and whole
// frames through the GL device when a display is there (run under xvfb-run for llvmpipe).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/render/render_system.h"
#include "engine/render/static_batching.h"

namespace {

// Builds one fixed scene for two benchmarks: one times only the making of the render list, the
// other whole frames drawn through a window's GL device. Both go through buildStage, which resets
// the engine, fills the world, runs it until the particles are steady and, if asked, batches the
// stands. This pointer is set anew by each such call and names the parent of the stands, the only
// part that gets batched.
eng::GameObject* stadium = nullptr;

// Starts with an engine shutdown, so objects of an earlier run are gone, but so is a render
// device; a caller that wants one must set it afterwards.
void buildStage(bool batch) {
    eng::Engine::instance().shutdown();
    eng::Input::setScreenSize({540, 960});
    auto& world = eng::World::instance();
    eng::GameObject* cam = world.create("Main Camera", nullptr);
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 11, -15});
    cam->transform().setEulerAngles({38, 0, 0});
    cam->addComponent<eng::Camera>();
    // Made on the first call and kept for later ones. The renderers get plain pointers to these
    // materials, so they have to outlive each stage built from them.
    static std::vector<std::unique_ptr<eng::Material>> materials;
    if (materials.empty()) {
        for (int i = 0; i < 6; ++i) {
            auto m = std::make_unique<eng::Material>();
            // Hues run from 0 to 5/6. Stopping short of 1 keeps the six colours distinct, as a hue
            // of 1 is the same as 0.
            m->color = eng::math::hsvToRgb(static_cast<float>(i) / 6.0f, 0.6f, 0.9f);
            materials.push_back(std::move(m));
        }
    }
    const char* shapes[] = {"box", "capsule", "sphere", "cylinder"};
    stadium = world.create("Stadium", nullptr);
    // Even i goes to the left side and odd i to the right, in rows from z = -10 to 9. Each side
    // has one material and all stands share the box mesh, which gives batching something to merge.
    for (int i = 0; i < 40; ++i) {  // stands and dressing
        eng::GameObject* go = world.create("Stand", &stadium->transform());
        go->transform().setPosition(
            {(i % 2 ? 7.0f : -7.0f), 1.0f, -10.0f + static_cast<float>(i / 2)});
        auto* r = go->addComponent<eng::MeshRenderer>();
        r->mesh = eng::meshes::builtin("box");
        r->setSharedMaterial(materials[static_cast<std::size_t>(i % 2)].get());
    }
    // These have no parent, so batching the stadium leaves them alone. Shape and material advance
    // together: i = 5 is a capsule with material 3.
    for (int i = 0; i < 20; ++i) {  // field pieces and characters
        eng::GameObject* go = world.create("Piece", nullptr);
        go->transform().setPosition({static_cast<float>(i % 5) * 2.0f - 4.0f, 1.0f,
                                     static_cast<float>(i / 5) * 4.0f - 6.0f});
        auto* r = go->addComponent<eng::MeshRenderer>();
        r->mesh = eng::meshes::builtin(shapes[i % 4]);
        r->setSharedMaterial(materials[static_cast<std::size_t>(2 + i % 4)].get());
    }
    for (int i = 0; i < 3; ++i) {
        auto* line = world.create("Line", nullptr)->addComponent<eng::LineRenderer>();
        for (int p = 0; p < 10; ++p)
            line->positions.push_back({static_cast<float>(i), 0.05f + 0.2f * static_cast<float>(p),
                                       static_cast<float>(p)});
        line->startWidth = 0.4f;
    }
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* go = world.create("Effect", nullptr);
        go->transform().setPosition({i ? 2.0f : -2.0f, 0.5f, 5.0f});
        auto* ps = go->addComponent<eng::ParticleSystem>();
        // At 100 particles a second, each living 1 second, an effect settles at about 100 live
        // particles.
        ps->rateOverTime = 100.0f;
        ps->startLifetime = 1.0f;
        // Fixed seeds, 1 and 2, make the two effects differ from each other but repeat from run to
        // run.
        ps->randomSeed = static_cast<std::uint32_t>(i + 1);
    }
    // 60 frames of 1/60 s make one second, exactly one particle lifetime.
    for (int i = 0; i < 60; ++i)
        eng::Engine::instance().frame(1.0 / 60.0);  // particles reach their steady count
    if (batch)
        eng::staticBatch(*stadium);
}

void BM_RenderSubmission(benchmark::State& state) {
    buildStage(state.range(0) != 0);
    // One list and one view serve all passes. No engine frame runs in the loop, so every pass
    // builds from the same scene, and the counters below describe the last build.
    eng::RenderList list;
    const eng::CameraView view = eng::Camera::main()->view();
    for (auto _ : state) {
        eng::buildRenderList(view, list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["draws"] = static_cast<double>(list.items.size());
    state.counters["particles+line verts"] = static_cast<double>(list.stream.vertices.size());
    eng::Engine::instance().shutdown();
}
BENCHMARK(BM_RenderSubmission)->Arg(0)->Arg(1)->ArgName("batched");

void BM_GlFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    std::string error;
    // Declared before the device is made, because the device draws in this window's context and
    // its size callback holds a plain pointer to the window.
    auto window = eng::Window::open({540, 960, "bench", false, 0}, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    buildStage(state.range(0) != 0);
    eng::Window* raw = window.get();
    // Set after buildStage, whose opening shutdown would let go of a device set earlier; the
    // warm-up frames therefore run without drawing to this window.
    eng::RenderSystem::instance().setDevice(
        eng::createGlDevice([raw] { return raw->drawableSize(); }, &error));
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size;
    for (auto _ : state) {
        eng::Engine::instance().frame(1.0 / 60.0);  // simulation + draw in the end-of-frame step
        // Wait for the GPU (llvmpipe) so the time is the whole frame's.
        eng::RenderSystem::instance().device()->readPixels(pixels, size);
        window->swap();
    }
    // Lets the device go while the window and its context still exist; the window is destroyed on
    // return.
    eng::Engine::instance().shutdown();
}
BENCHMARK(BM_GlFrame)->Arg(0)->Arg(1)->ArgName("batched")->Unit(benchmark::kMillisecond);

}  // namespace
