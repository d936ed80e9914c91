/*
 * Gives catalogue tests five stages and a live initializer wired to collections that begin without
 * levels. A test fills the catalogue with Add, then calls Resolve, which installs its text as the
 * remote list and runs the start-up step. The list source is static, so it is cleared before and
 * after each test.
 */
#pragma once
// A small level and stage catalogue made in code, and an initializer on a live object.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/levels/level.h"
#include "game/levels/volta_initializer.h"

class CatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Engine::instance().shutdown();
        eng::log::clearEntries();
        GameInitializer::jsonLevelListSource = nullptr;
        // The last two names differ only in case and a space, so a lookup that ignores both has
        // two candidates.
        for (const char* stage : {"StageA", "StageB", "StageC", "StageD", "stage d"})
            stages.stages.push_back(eng::Prefab{stage});
        initializer =
            eng::World::instance().create("Initializer")->addComponent<VoltaInitializer>();
        initializer->levelCollection = &levels;
        initializer->stageCollection = &stages;
    }
    void TearDown() override {
        GameInitializer::jsonLevelListSource = nullptr;
        eng::Engine::instance().shutdown();
        eng::log::clearEntries();
    }

    template <class T = Level>
    T* Add(const std::string& name, std::initializer_list<const char*> field) {
        auto level = std::make_unique<T>();
        level->name = name;
        for (const char* stage : field)
            level->field.push_back(eng::Prefab{stage});
        // The collection holds plain pointers, so owned must keep each level alive; the pointer is
        // taken before the move empties level.
        T* raw = level.get();
        levels.levels.push_back(raw);
        owned.push_back(std::move(level));
        return raw;
    }

    static std::vector<std::string> StageNames(const Level* level) {
        std::vector<std::string> names;
        for (const auto& stage : level->field)
            names.push_back(stage.name);
        return names;
    }

    // Runs the start-up resolution over `text`.
    void Resolve(const std::string& text) {
        // Captures the text by value, as the source outlives this call.
        GameInitializer::jsonLevelListSource = [text] { return std::optional<std::string>(text); };
        initializer->InitializeGameAfterLoading();
    }

    std::vector<std::unique_ptr<Level>> owned;
    LevelCollection levels;
    StageCollection stages;
    VoltaInitializer* initializer = nullptr;
};
