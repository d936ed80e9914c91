#pragma once
// Each test starts from an empty engine: no objects, routines, systems, time or log entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        eng::Engine::instance().shutdown();
        eng::log::clearEntries();
    }
    static void frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            eng::Engine::instance().frame(seconds);
    }
    eng::World& world = eng::World::instance();
};

// Components that write what the engine calls into a shared journal.
struct Journal {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    static void add(const std::string& s) { lines().push_back(s); }
    static void clear() { lines().clear(); }
};
