#pragma once
// The real game scene in this process, played up to the end of a play: the test sets the score
// and reports the outcome as the field would, then looks at the result screen and the record.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "../support/trace_file.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/trace.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/text.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/local_service.h"
#include "game/services/tessel.h"
#include "game/ui/game_over_screen.h"
#include "game/ui/game_ui.h"
#include "game/ui/menu_screen.h"
#include "game/ui/play_menu.h"

namespace striker {

class ResultTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::dataFolder::set(dir.path());
        eng::SettingsStore::instance().load();
        LocalService::instance().reset();
        LocalService::instance().configure({"", AdsMode::None});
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
    // Saves `data` and loads the game scene with these remote settings; the match waits on its
    // main menu.
    GameLogic* load(const SaveData& data, const TesselGameConfig& config = {}) {
        LocalService::instance().setGameConfig(config);
        Var::saveData = data;
        SaveData::Save();
        EXPECT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        frames(2);
        return The::GameLogic.get();
    }
    // The play ends in `phase` with the player's score at `score` (a goal has already counted).
    void end(Phase phase, int score) {
        GameLogic* logic = The::GameLogic.get();
        ASSERT_TRUE(logic);
        GameLogic::score = score;
        if (phase == Phase::Goal)
            GameLogic::failedAttempts = 0;
        logic->SetPhase(Phase::Roll);
        logic->EndPlay(phase, {0.0f, 0.0f, 10.0f});
    }
    // Frames until the named screen is open (at most `limit` seconds).
    bool waitFor(const std::string& screen, float limit = 5.0f) {
        for (int i = 0; i < seconds(limit); ++i) {
            if (MenuScreen::IsOpen(screen))
                return true;
            frames(1);
        }
        return MenuScreen::IsOpen(screen);
    }
    GameOverScreen* result() {
        GameUI* ui = The::GameUI.get();
        return ui ? dynamic_cast<GameOverScreen*>(ui->screens.gameOver.get()) : nullptr;
    }
    // Saved, as the next play would read it.
    static SaveData saved() {
        const SaveData inMemory = Var::saveData;
        SaveData::Load();
        SaveData onDisk = Var::saveData;
        Var::saveData = inMemory;
        return onDisk;
    }
    std::vector<nlohmann::json> trace(const std::string& event) {
        return traceEvents(dir / "trace.jsonl", event);
    }
    static int seconds(float s) { return static_cast<int>(s * 60.0f) + 1; }

    scratch::Dir dir{"results"};
};

inline bool shown(const eng::GameObject* o) {
    return o && o->activeInHierarchy();
}
template <class C>
bool shown(const eng::Ref<C>& c) {
    if constexpr (std::is_same_v<C, eng::GameObject>)
        return shown(c.get());
    else
        return c && c->gameObject().activeInHierarchy();
}
inline std::string text(const eng::Ref<eng::Text>& t) {
    return t ? t->text : "";
}

}  // namespace striker
