#pragma once
// The real game scene loaded in this process, with a data folder and a trace of its own.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "../support/trace_file.h"
#include "engine/core/scene_manager.h"
#include "engine/core/trace.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/ui.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/local_service.h"
#include "game/ui/game_ui.h"
#include "game/ui/menu_screen.h"
#include "game/ui/play_menu.h"

namespace striker {

class ScreenTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::dataFolder::set(dir.path());
        eng::SettingsStore::instance().load();
        LocalService::instance().reset();
        GameLogic::ResetStatics();
        PlayMenu::state = PlayMenu::MatchState::Start;
        Var::saveData = SaveData{};
        Var::stage = 0;
        ASSERT_TRUE(eng::trace::open((dir / "trace.jsonl").string()));
    }
    void TearDown() override {
        eng::trace::close();
        EngineTest::TearDown();
    }
    // Saves `data` and loads the game scene, which starts on its main menu.
    GameUI* loadGame(const SaveData& data = {}) {
        Var::saveData = data;
        SaveData::Save();
        EXPECT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        frames(2);
        return The::GameUI.get();
    }
    std::vector<nlohmann::json> trace(const std::string& event) {
        eng::trace::close();
        return traceEvents(dir / "trace.jsonl", event);
    }
    static int seconds(float s) { return static_cast<int>(s * 60.0f) + 1; }

    scratch::Dir dir{"screens"};
};

}  // namespace striker
