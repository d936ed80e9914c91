#pragma once
// Loads the real game scene in this process with a chosen progress record, in a data folder of
// the test's own, and reads what level generation built.
#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/asset.h"
#include "engine/assets/content_paths.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/data_folder.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"
#include "game/levels/played_level.h"
#include "game/services/local_service.h"
#include "tests/support/scratch.h"

class GenerationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        dir.emplace("levels");
        eng::dataFolder::set(dir->path());
        striker::LocalService::instance().reset();
        striker::GameLogic::ResetStatics();
        striker::Var::saveData = striker::SaveData{};
        striker::Var::stage = 0;
        PlayedLevel::current.reset();
    }
    void TearDown() override {
        reset();
        dir.reset();
    }
    static void reset() {
        eng::Engine::instance().shutdown();
        eng::log::clearEntries();
    }
    // The progress record of a player who finished the tutorial and plays `match`.
    static striker::SaveData Playing(int match) {
        striker::SaveData save;
        save.tutorialPassed = true;
        save.match = match;
        return save;
    }
    // Saves the record, loads the game scene and runs its first frame (generation).
    striker::LevelGenerator* build(const striker::SaveData& save, int stage = 0) {
        striker::Var::saveData = save;
        striker::SaveData::Save();
        striker::Var::stage = stage;
        EXPECT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        eng::Engine::instance().frame(1.0 / 60.0);
        return striker::The::LevelGenerator.get();
    }
    std::optional<scratch::Dir> dir;
};
