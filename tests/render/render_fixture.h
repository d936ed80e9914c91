/*
 * Puts the engine into a known state before and after each render test and offers helpers to step
 * it and fill it. Setup and teardown share one reset, so objects from one test do not reach the
 * next. Tests make objects first, then run frames.
 */
#pragma once
// Render tests start from an empty engine with a 540 × 960 screen.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        // Shutting down first lets the next call wipe whatever the shutdown logs.
        eng::Engine::instance().shutdown();
        eng::log::clearEntries();
        eng::Input::setScreenSize({540, 960});
    }
    static void frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            eng::Engine::instance().frame(seconds);
    }
    template <class T>
    static T* make(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                   glm::vec3 euler = glm::vec3(0.0f)) {
        eng::GameObject* go = eng::World::instance().create(name, nullptr);
        // Placed before the component is added, so one that reads its transform on arrival finds
        // the final values.
        go->transform().setPosition(position);
        go->transform().setEulerAngles(euler);
        return go->addComponent<T>();
    }
};
