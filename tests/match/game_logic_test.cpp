/*
 * Runs the match controller inside the real "Game" scene, with a scratch data folder. A test
 * usually saves a progress record, loads the scene so that the controller reads it, sets the phase
 * or clock by hand, steps some frames, and then checks fields or the events written to the trace
 * file. The record, the scores and the clock are static and outlive a scene, so the fixture resets
 * them before each test.
 */
#include <filesystem>
#include <fstream>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "../support/trace_file.h"
#include "engine/assets/template.h"
#include "engine/core/scene_manager.h"
#include "engine/core/trace.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/save_writer.h"
#include "game/core/game_logic.h"
#include "game/core/save_file.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/local_service.h"
#include "game/services/tessel.h"

namespace striker {
namespace {

class MatchTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The folder is set before anything can be saved, so that records land in the scratch
        // folder. The trace opens last, when the state is already fresh.
        eng::dataFolder::set(dir);
        LocalService::instance().reset();
        GameLogic::ResetStatics();
        Var::saveData = SaveData{};
        Var::stage = 0;
        ASSERT_TRUE(eng::trace::open((dir / "trace.jsonl").string()));
    }
    void TearDown() override {
        eng::trace::close();
        EngineTest::TearDown();
    }
    // Writes a save file so the match controller's creation step loads these values.
    void save(const SaveData& data) {
        Var::saveData = data;
        SaveData::Save();
    }
    // A failed load is recorded but does not stop the test, and the result can be null, so callers
    // that go on to use it should assert it first.
    GameLogic* loadGame() {
        EXPECT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        frames(1);
        return The::GameLogic.get();
    }
    // Closes the trace before reading the file, so call it after the last step whose events
    // matter. TearDown closes it once more.
    std::vector<nlohmann::json> trace(const std::string& event) {
        eng::trace::close();
        return traceEvents(dir / "trace.jsonl", event);
    }
    scratch::Dir scratch_{"match"};  // removed when the test's fixture goes
    // Initialised from scratch_, which therefore has to be declared first.
    const std::filesystem::path dir = scratch_.path();
};

TEST_F(MatchTest, LevelFormulas) {
    struct Intelligence {
        float level;
        int relief;
        float expected;
    };
    // The last case traced: 8 for level 20, plus sin(1.2) * 4.5 = 4.19, minus 1 for a relief of
    // 40, gives 11.19. At level 70 the sum would be 10.5 - 3.92 = 6.58, so the floor of 7 applies.
    for (const Intelligence c : {Intelligence{0, 0, 7.0f}, Intelligence{70, 0, 7.0f},
                                 Intelligence{120, 0, 10.5f + std::sin(7.2f) * 4.5f},
                                 Intelligence{20, 40, 8.0f + std::sin(1.2f) * 4.5f - 1.0f}}) {
        SCOPED_TRACE(c.level);
        Var::saveData.difficultyDecrease = c.relief;
        EXPECT_NEAR(Var::GetIntelligence(c.level), c.expected, 1e-4);
    }
    // At 70 the linear part is capped and the sine term (-3.92) would pull below the floor.
    EXPECT_NEAR(std::sin(70 * 0.06f) * 4.5f, -3.92f, 0.01f);
    EXPECT_EQ(Var::GetDefence(50), 0.0f);

    SaveData played;
    played.tutorialPassed = true;
    save(played);
    GameLogic* logic = loadGame();
    ASSERT_TRUE(logic);
    const int regular = static_cast<int>(logic->levels.size());
    // Matches past the regular levels borrow the last level's time.
    EXPECT_EQ(Var::GetGameTime(regular + 5), logic->levels.back()->levelTime);
    EXPECT_EQ(Var::GetGoalTarget(1), static_cast<int>(logic->levels[0]->field.size()));
    std::vector<int> generated;
    for (int m = regular + 1; m <= regular + 4; ++m)
        generated.push_back(Var::GetGoalTarget(m));
    // Generated matches need 3 goals when the match number is odd and 2 when it is even, so the
    // expected run depends on how many regular levels there are: with 10, match 11 comes first and
    // the run is 3, 2, 3, 2.
    const bool firstOdd = (regular + 1) % 2 == 1;
    EXPECT_EQ(generated,
              firstOdd ? (std::vector<int>{3, 2, 3, 2}) : (std::vector<int>{2, 3, 2, 3}));
}

TEST_F(MatchTest, MatchStartsAndWaitsInUi) {
    GameLogic* logic = loadGame();
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->GamePhase, Phase::UI);
    EXPECT_FALSE(logic->bigGame);
    EXPECT_EQ(GameLogic::GameTime, Var::GetGameTime(1));
    // The opponents start one goal below the target: with a target of 3 they have 2, and the third
    // goal puts the player ahead.
    EXPECT_EQ(GameLogic::enemyScore, Var::GetGoalTarget(1) - 1);
    auto started = trace("analytics");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["name"], "trackLevelStarted");
    EXPECT_EQ(started[0]["level"], 1);
}

TEST_F(MatchTest, BigGameIsChosenByFrequency) {
    SaveData data;
    data.tutorialPassed = true;
    data.gamesPlayedUntilBigGame = 3;  // the first frequency is 3
    save(data);
    GameLogic* logic = loadGame();
    EXPECT_TRUE(logic->bigGame);
    EXPECT_EQ(GameLogic::GameTime, logic->bigGameLevels[0]->levelTime);
}

// EndPlay changes the phase only while a play is running, but it traces ignored calls too, with a
// flag.
TEST_F(MatchTest, EndPlayOnlyCountsDuringAPlay) {
    GameLogic* logic = loadGame();
    for (Phase p : {Phase::Goal, Phase::Time, Phase::UI, Phase::None}) {
        logic->GamePhase = p;
        logic->EndPlay(Phase::Intersepted, {1, 0, 2});
        EXPECT_EQ(logic->GamePhase, p);
    }
    logic->GamePhase = Phase::Roll;
    logic->EndPlay(Phase::OutOfBounds, {0, 0, 9});
    logic->EndPlay(Phase::Goal, {0, 0, 9});  // the first outcome wins
    EXPECT_EQ(logic->GamePhase, Phase::OutOfBounds);
    auto ends = trace("endplay");
    // Four ignored calls from the loop, then the one that counted at index 4, then the late goal
    // at index 5.
    ASSERT_EQ(ends.size(), 6u);
    EXPECT_TRUE(ends[0]["ignored"]);
    EXPECT_EQ(ends[4]["phase"], "OutOfBounds");
    EXPECT_FALSE(ends[4].contains("ignored"));
    EXPECT_TRUE(ends[5]["ignored"]);
}

// A clock below zero overrides the outcome: even a goal ends the play as Time.
TEST_F(MatchTest, PlayEndingAfterTheClockRanOutEndsAsTime) {
    GameLogic* logic = loadGame();
    GameLogic::GameTime = -0.5f;
    logic->GamePhase = Phase::Roll;
    logic->EndPlay(Phase::Goal, {0, 0, 30});
    EXPECT_EQ(logic->GamePhase, Phase::Time);
    EXPECT_FALSE(logic->timeTexts().digitsVisible);
}

TEST_F(MatchTest, ClockTexts) {
    struct Case {
        float time;
        const char* minutes;
        const char* seconds;
        bool small;
    };
    // The "minutes" are whole seconds and the "seconds" are sixtieths of the remainder, rounded
    // down: 45.5 gives 45 and 0.5 * 60 = 30, and 0.99 gives 00 and 59 from 59.4.
    for (const Case c : {Case{45.5f, "45", "30", false}, Case{0.99f, "00", "59", true},
                         Case{5.0f, "05", "00", true}, Case{12.25f, "12", "15", false}}) {
        SCOPED_TRACE(c.time);
        auto t = GameLogic::ClockTexts(c.time);
        EXPECT_EQ(t.minutes, c.minutes);
        EXPECT_EQ(t.seconds, c.seconds);
        EXPECT_TRUE(t.digitsVisible);
        EXPECT_EQ(t.smallTimer, c.small);
    }
    // Exactly zero already counts as overtime.
    for (float over : {0.0f, -3.0f}) {
        auto t = GameLogic::ClockTexts(over);
        EXPECT_FALSE(t.digitsVisible);
        EXPECT_EQ(t.separator, "OVERTIME");
    }
}

TEST_F(MatchTest, ResetRequestsTheInterstitialOfTheOutcomeAndReloads) {
    struct Case {
        Phase phase;
        const char* place;
    };
    const Case cases[] = {{Phase::Intersepted, "ad_interstitial_intercepted"},
                          {Phase::Goal, "ad_interstitial_save"},
                          {Phase::Save, "ad_interstitial_save"},
                          {Phase::OutOfBounds, "ad_interstitial_out_of_bounds"},
                          {Phase::Obstacle, "ad_interstitial_out_of_bounds"},
                          {Phase::Time, "ad_interstitial_level_completed"},
                          {Phase::UI, nullptr},
                          {Phase::SimpleFade, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(PhaseName(c.phase));
        const char* place = GameLogic::InterstitialFor(c.phase);
        // A std::string cannot be built from null, so a phase without an interstitial is turned
        // into empty text on both sides.
        EXPECT_EQ(place ? std::string(place) : "", c.place ? c.place : "");
    }
    GameLogic* logic = loadGame();
    // The reference reads as empty once its object is destroyed, which is how the reload is
    // detected below.
    eng::Ref<GameLogic> old = logic;
    logic->GamePhase = Phase::Intersepted;
    logic->ResetGame();
    logic->ResetGame();  // ignored: a reset is already running
    frames(30);
    auto ads = trace("ad");
    int interstitials = 0;
    for (const auto& a : ads)
        interstitials += a["kind"] == "interstitial";
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(eng::SceneManager::instance().activeScene(), "Game");
    EXPECT_FALSE(old);  // a fresh controller after the reload
    EXPECT_TRUE(The::GameLogic);
}

// The phase Time would normally ask for the level-completed interstitial; a won match just past
// the configured level must not.
TEST_F(MatchTest, RateUsMatchWaitsInsteadOfAnInterstitial) {
    SaveData data;
    data.tutorialPassed = true;
    data.match = Tessel::gameConfig().rate_us_after_level + 1;
    save(data);
    GameLogic* logic = loadGame();
    // Set after loading, because loading is what fills in enemyScore.
    GameLogic::score = GameLogic::enemyScore + 1;
    logic->GamePhase = Phase::Time;
    logic->ResetGame();
    frames(60);
    for (const auto& a : trace("ad"))
        EXPECT_NE(a["kind"], "interstitial");
}

TEST_F(MatchTest, StaleRegistrySlotsReadEmptyAfterAReload) {
    GameLogic* logic = loadGame();
    eng::Ref<GameLogic> old = logic;
    // The load takes effect during the next frame, not inside this call.
    eng::SceneManager::instance().loadScene("Game");
    frames(1);
    EXPECT_FALSE(old);
    ASSERT_TRUE(The::GameLogic);
    EXPECT_NE(The::GameLogic.handle(), old.handle());
}

}  // namespace
}  // namespace striker

#include "engine/anim/animator.h"
#include "game/actors/ball_controller.h"
#include "game/actors/friendly_control.h"
#include "game/levels/level_generator.h"

namespace striker {
namespace {

// All four outcomes leave the striker idle; the defeat animation is what differs. The scene is
// loaded anew for each case, so no phase or animation carries over.
TEST_F(MatchTest, OnlyOutOfBoundsAndObstacleEndsShowTheStrikersDefeat) {
    struct Case {
        Phase outcome;
        bool defeat;
    };
    for (const Case c : {Case{Phase::OutOfBounds, true}, Case{Phase::Obstacle, true},
                         Case{Phase::Intersepted, false}, Case{Phase::Save, false}}) {
        SCOPED_TRACE(PhaseName(c.outcome));
        GameLogic* logic = loadGame();
        eng::GameObject* rig = eng::instantiate(eng::TemplateCache::instance().get("CharacterRig"));
        ASSERT_TRUE(rig);
        auto* striker = rig->addComponent<FriendlyControl>();
        eng::GameObject* ballObject = world.create("Ball");
        auto* ball = ballObject->addComponent<BallController>();
        ball->striker = striker;
        // The generated characters are replaced in the list, so the end of the play is applied to
        // this striker.
        The::LevelGenerator->AIControllers = {striker};
        logic->GamePhase = Phase::Aim;
        logic->EndPlay(c.outcome, {0, 0, 5});
        frames(3);
        EXPECT_EQ(striker->animator->currentStateName() == "DefeatIdle", c.defeat)
            << striker->animator->currentStateName();
        EXPECT_EQ(striker->currentState, BaseControl::State::Idle);
    }
}

}  // namespace
}  // namespace striker

namespace striker {
namespace {

// The two indices are corrected differently: a big game out of range goes back to 0, while a bonus
// level becomes the list's size, one past the last, so no bonus level is played.
TEST_F(MatchTest, SavedIndicesAreKeptInsideTheCatalogue) {
    SaveData data;
    data.tutorialPassed = true;
    data.bigGame = 99;
    data.bonusLevel = 40;
    save(data);
    GameLogic* logic = loadGame();
    EXPECT_EQ(Var::saveData.bigGame, 0);
    EXPECT_EQ(Var::saveData.bonusLevel, static_cast<int>(logic->bonusLevels.size()));
    EXPECT_TRUE(eng::log::contains("Saved big game 99", eng::log::Level::Warning));
    EXPECT_TRUE(eng::log::contains("Saved bonus level 40", eng::log::Level::Warning));
    EXPECT_FALSE(logic->isBonusLevel);
}

// Every play's reload loads and saves the record and the settings; the frame thread hands the
// bytes over and goes on, and once the writer is done the disk holds the last save.
TEST_F(MatchTest, ReloadsSaveWithoutTheFrameThreadWaitingForTheDisk) {
    auto& scenes = eng::SceneManager::instance();
    ASSERT_TRUE(scenes.loadNow("Game"));
    frames(2);
    // Taken after the first load, so that its disk work is not counted.
    const eng::files::SyncStats before = eng::files::threadSyncStats();
    for (int play = 0; play < 5; ++play) {
        Var::saveData.coins += 10;  // progress a play would have saved
        SaveData::Save();
        scenes.loadScene("Game");
        frames(2);  // unload, load and creation steps; first-frame steps
    }
    // Compared before the flush below, which does make this thread wait for the writer.
    EXPECT_EQ(eng::files::threadSyncStats().calls, before.calls);
    // Five rounds with at least two saves each: the explicit one and those of the reload.
    EXPECT_GE(traceEvents(dir / "trace.jsonl", "save").size(), 10u);
    EXPECT_EQ(Var::saveData.coins, 50) << "each reload read back the save before it";
    eng::SaveWriter::instance().flush();
    auto stored = saveFile::Decode(eng::files::readAll(Var::SavePath()).value_or(""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toJson(), Var::saveData.toJson());
}

}  // namespace
}  // namespace striker
