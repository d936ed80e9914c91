/*
 * Gives interface tests a window of fixed size and helpers that build a canvas, hang elements
 * under it and tap on them. A test makes the canvas first, since each element needs a parent. The
 * window size is set after the base set-up and again after the base tear-down, so a test that
 * changes it leaves the usual size behind for the next one. A tap runs two frames, so the world
 * has moved on by two when it returns.
 */
#pragma once
// Interface tests build small canvases in code on a 540 x 960 window (canvas scale 0.5).
#include <glm/vec2.hpp>
#include <string>

#include "../core/fixture.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Input::setScreenSize({540, 960});
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::Input::setScreenSize({540, 960});
    }

    eng::GameObject* makeCanvas(const std::string& name = "Canvas") {
        eng::GameObject* go = world.create(name);
        go->addComponent<eng::RectTransform>();
        go->addComponent<eng::Canvas>();
        return go;
    }

    struct Layout {
        glm::vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        glm::vec2 position{0.0f, 0.0f}, size{100.0f, 100.0f};
    };
    eng::GameObject* element(const std::string& name, eng::GameObject* parent, Layout l) {
        eng::GameObject* go = world.create(name, &parent->transform());
        auto* rt = go->addComponent<eng::RectTransform>();
        rt->anchorMin = l.anchorMin;
        rt->anchorMax = l.anchorMax;
        rt->pivot = l.pivot;
        rt->anchoredPosition = l.position;
        rt->sizeDelta = l.size;
        // Applied once, after all five fields are set, so the layout is worked out from the full
        // set and not from a mix with defaults.
        rt->applyLayout();
        return go;
    }
    static eng::RectTransform& rectOf(eng::GameObject* go) {
        return *go->getComponent<eng::RectTransform>();
    }

    // A press and release at a window position, each in its own frame.
    void tap(glm::vec2 at) {
        eng::Input::queue({eng::InputEvent::Kind::PointerDown, at});
        frames(1);
        eng::Input::queue({eng::InputEvent::Kind::PointerUp, at});
        frames(1);
    }
};
