// Interface costs per frame for a busy screen (a shop-sized page: 60 buttons with labels over a
// panel): one whole interface frame (layout, hit test of a press, draw list), the same while a
// coin counter on it counts up and a button pulses (what changes is made again, the rest is
// kept), and the draw list alone.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

// Makes a named child of the parent with its own rectangle. The returned object can serve as the
// next parent, as each button does for its label.
eng::GameObject* element(const std::string& name, eng::GameObject* parent, glm::vec2 pos,
                         glm::vec2 size) {
    eng::GameObject* go = eng::World::instance().create(name, &parent->transform());
    auto* rt = go->addComponent<eng::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

// Builds from the canvas down, because each element needs its parent's transform when it is
// created.
void buildScreen() {
    eng::Engine::instance().shutdown();
    eng::Input::setScreenSize({540, 960});
    eng::GameObject* canvas = eng::World::instance().create("Canvas");
    canvas->addComponent<eng::RectTransform>();
    canvas->addComponent<eng::Canvas>();
    eng::GameObject* panel = element("Shop", canvas, {0, 0}, {1000, 1800});
    panel->addComponent<eng::Image>()->cornerRadius = 60;
    // Six columns 160 apart and ten rows 170 apart, with the integer division i / 6 picking the
    // row: i = 7 is column 1, row 1, at (-240, 630), and i = 59 ends at (400, -730).
    for (int i = 0; i < 60; ++i) {
        eng::GameObject* b =
            element("skin" + std::to_string(i), panel,
                    {-400.0f + (i % 6) * 160.0f, 800.0f - (i / 6) * 170.0f}, {140, 140});
        b->addComponent<eng::Image>()->cornerRadius = 40;
        b->addComponent<eng::Button>();
        auto* label = element("label", b, {0, 0}, {140, 60})->addComponent<eng::Text>();
        label->text = std::to_string(100 * (i + 1));
        label->fontStyle = eng::FontStyle::Bold;
        label->alignment = eng::TextAnchor::MiddleCenter;
        label->outline = true;
    }
    // One frame runs here, outside the timed loops, so first-time work on the new screen isn't
    // measured.
    eng::Engine::instance().frame(1.0 / 60.0);
}

void BM_InterfaceFrame(benchmark::State& state) {
    buildScreen();
    // Press and release alternate at the centre of the 540 by 960 screen, so two iterations make
    // one full click and the reported time averages both.
    bool down = true;
    for (auto _ : state) {
        eng::Input::queue(
            {down ? eng::InputEvent::Kind::PointerDown : eng::InputEvent::Kind::PointerUp,
             {270, 480}});
        down = !down;
        eng::Engine::instance().frame(1.0 / 60.0);
        benchmark::DoNotOptimize(eng::UiDrawList::current().vertices.data());
    }
    eng::Engine::instance().shutdown();
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMicrosecond);

void BM_InterfaceFrameWhileCounting(benchmark::State& state) {
    buildScreen();
    eng::Transform* panel = eng::World::instance().find("Canvas")->transform().find("Shop");
    eng::Transform* pulsing = panel->find("skin7");
    // The path goes through skin0 because all 60 labels share the name "label".
    auto* counter = panel->find("skin0/label")->gameObject().getComponent<eng::Text>();
    int coins = 0;
    for (auto _ : state) {
        counter->text = std::to_string(coins += 7);
        // The last digit of coins sets the scale between 1.0 and 1.09: 7 gives 1.07, then 14 gives
        // 1.04. Steps of 7 visit all ten digits before repeating, so text and scale both change on
        // every pass.
        pulsing->setLocalScale(glm::vec3(1.0f + 0.1f * static_cast<float>(coins % 10) / 10.0f));
        eng::Engine::instance().frame(1.0 / 60.0);
        benchmark::DoNotOptimize(eng::UiDrawList::current().vertices.data());
    }
    eng::Engine::instance().shutdown();
}
BENCHMARK(BM_InterfaceFrameWhileCounting)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
    buildScreen();
    eng::UiDrawList list;
    for (auto _ : state) {
        eng::UiSystem::instance().buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // These counts describe the last list built and give the timing a size to be read against.
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    state.counters["commands"] = static_cast<double>(list.commands.size());
    eng::Engine::instance().shutdown();
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
