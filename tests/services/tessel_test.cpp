/*
 * Exercises the game's service layer: validation of remote settings, the start-up sequence, ads,
 * analytics, localized texts and deployment keys. The fixture points the data folder at a scratch
 * directory, so a test plants files such as remote_config.json or deployment.json there before
 * start() configures LocalService and runs TesselApp::init. Start-up advances over frames, so
 * frames are stepped before the loaded configuration is checked. Results are read back through
 * Tessel, the engine's in-memory log and the trace file. Because trace() closes that file, it has
 * to come after the last action whose events matter.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "../support/trace_file.h"
#include "engine/core/application.h"
#include "engine/core/trace.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "game/services/local_service.h"
#include "game/services/localization.h"
#include "game/services/tessel.h"
#include "game/services/tessel_app.h"

namespace striker {
namespace {

// Whole configurations are compared through toJson(), so a change to any serialised setting shows
// up. A null document and an empty object both have to give the plain defaults.
TEST(TesselGameConfig, MissingKeysKeepDefaultsAndBadValuesAreRefused) {
    const TesselGameConfig defaults;
    EXPECT_EQ(TesselGameConfig::fromJson(nlohmann::json()).toJson(), defaults.toJson());
    EXPECT_EQ(TesselGameConfig::fromJson(nlohmann::json::object()).toJson(), defaults.toJson());

    // The keys given here are taken over one by one: 25 and 0.25 replace their defaults, the
    // unrecognised key is ignored, and prize_kick_price, which is absent, keeps its default.
    // jsonLevelList is a string that itself holds JSON, so "{}" is passed as text and not as an
    // object.
    auto partial = TesselGameConfig::fromJson({{"coins_for_ad", 25},
                                               {"ladder_next_step_chance_two", 0.25},
                                               {"jsonLevelList", "{}"},
                                               {"unknown", 3}});
    EXPECT_EQ(partial.coins_for_ad, 25);
    EXPECT_FLOAT_EQ(partial.ladder_next_step_chance_two, 0.25f);
    EXPECT_EQ(partial.jsonLevelList, "{}");
    EXPECT_EQ(partial.prize_kick_price, defaults.prize_kick_price);

    struct Case {
        nlohmann::json settings;
        const char* logged;
    };
    // Each row pairs bad settings with part of the error they must log. 1.5 and 5000000000 are
    // numbers, but neither is a 32-bit integer, whose largest value is 2147483647. Some rows break
    // a rule between keys: a minimum of 50 over a maximum of 20, or four ticket counts of 0, which
    // would leave nothing to draw.
    const Case refused[] = {
        {{{"coins_for_ad", "ten"}}, "coins_for_ad must be a 32-bit integer"},
        {{{"coins_for_ad", 1.5}}, "coins_for_ad must be a 32-bit integer"},
        {{{"coins_for_ad", 5000000000LL}}, "coins_for_ad must be a 32-bit integer"},
        {{{"min_goalie_speed", true}}, "min_goalie_speed must be a number"},
        {{{"jsonLevelList", 5}}, "jsonLevelList must be a string"},
        {{{"max_goalie_speed_reach_level", 0}}, "max_goalie_speed_reach_level must be above 0"},
        {{{"prize_kick_price", 0}}, "prize_kick_price must be above 0"},
        {{{"prize_kick_price", -2}}, "prize_kick_price must be above 0"},
        {{{"coins_for_ad", -10}}, "coins_for_ad must be 0 or more"},
        {{{"lucky_ladder_coins_two", -1}}, "lucky_ladder_coins_two must be 0 or more"},
        {{{"ladder_next_step_chance_one", 1.5}}, "within [0, 1]"},
        {{{"ladder_next_step_chance_three", -0.1}}, "within [0, 1]"},
        {{{"prize_kick_min_regular_coin_prize", 50}, {"prize_kick_max_regular_coin_prize", 20}},
         "prize_kick_min_regular_coin_prize is above"},
        {{{"prize_kick_hat_x_x_ball", 0},
          {"prize_kick_x_hat_x_ball", 0},
          {"prize_kick_ball_x_hat_x", 0},
          {"prize_kick_x_ball_x_hat", 0}},
         "an empty prize bag"},
        {{{"min_goalie_speed", 20}, {"max_goalie_speed", 10}},
         "min_goalie_speed is above max_goalie_speed"},
    };
    // The full output must equal the defaults, so a conflicting pair such as 50 and 20 is undone
    // on both sides, not just on one.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.settings.dump());
        // Several rows expect the same message, so the log is emptied for each case; otherwise an
        // earlier row's error could satisfy a later one.
        eng::log::clearEntries();
        EXPECT_EQ(TesselGameConfig::fromJson(c.settings).toJson(), defaults.toJson());
        EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Error));
    }
    // Values that are odd but harmless stand.
    auto odd = TesselGameConfig::fromJson({{"prize_kick_second_ad_enabled", 2},
                                           {"replaceLevelsWithRemote", 0},
                                           {"prize_kick_max_regular_coin_prize", 20}});
    EXPECT_EQ(odd.prize_kick_second_ad_enabled, 2);
    EXPECT_EQ(odd.replaceLevelsWithRemote, 0);
    // The same maximum of 20 was refused above beside a minimum of 50; with the default minimum it
    // is kept.
    EXPECT_EQ(odd.prize_kick_max_regular_coin_prize, 20);
}

// Gives each test a reset LocalService, a data folder of its own, headless mode and an open trace.
class TesselTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::dataFolder::set(dir);
        eng::Application::setHeadless(true);
        LocalService::instance().reset();
        // An assertion, because tests that read events back depend on this file being open.
        ASSERT_TRUE(eng::trace::open((dir / "trace.jsonl").string()));
    }
    // LocalService is a singleton, so the ads mode and remote path chosen by one test would carry
    // over to the next; configuring it with empty settings undoes that.
    void TearDown() override {
        eng::trace::close();
        LocalService::instance().reset();
        LocalService::instance().configure({});
        EngineTest::TearDown();  // saves still on their way land before their folder goes
    }
    // Closing comes first so that the events are in the file when it is read. The trace is not
    // reopened, so a test gets one useful call, after everything it wants recorded.
    std::vector<nlohmann::json> trace(const std::string& event) {
        eng::trace::close();
        return traceEvents(dir / "trace.jsonl", event);
    }
    // Configures before init, so that start-up runs with this ads mode and config path. With no
    // path given, a remote_config.json in the data folder is used.
    void start(AdsMode ads, const std::string& remoteConfig = "") {
        LocalService::instance().configure({remoteConfig, ads});
        TesselApp::init();
    }
    // Members are built in declaration order, and dir is initialised from scratch_.path(), so
    // scratch_ has to stay above it.
    scratch::Dir scratch_{"tessel"};  // removed when the test's fixture goes
    const std::filesystem::path dir = scratch_.path();
};

TEST_F(TesselTest, StartUpWalksTheInitStatesAndReadsTheRemoteConfig) {
    std::ofstream(dir / "remote.json") << R"({"game_settings": {"stage_attempts": 5}})";
    start(AdsMode::Grant, (dir / "remote.json").string());
    std::vector<float> seen;
    // Progress is sampled before each frame and stored only when it differs from the last value.
    // The list therefore shows the order of the steps however many frames each one takes, and a
    // skipped or repeated step would change it.
    for (int i = 0; i < 60; ++i) {
        if (seen.empty() || seen.back() != Tessel::initializedProgress())
            seen.push_back(Tessel::initializedProgress());
        frames(1);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(Tessel::gameConfig().stage_attempts, 5);
    EXPECT_EQ(trace("dialog").size(), 1u);  // consent asked once, on the first run
}

TEST_F(TesselTest, BrokenRemoteConfigKeepsDefaults) {
    // The text is cut off and its key has no quotes, so parsing fails for the file as a whole.
    // Start-up must still reach 1.0 instead of stopping there.
    std::ofstream(dir / "remote.json") << "{not json";
    start(AdsMode::Grant, (dir / "remote.json").string());
    frames(60);
    EXPECT_EQ(Tessel::initializedProgress(), 1.0f);
    EXPECT_EQ(Tessel::gameConfig().toJson(), TesselGameConfig{}.toJson());
    EXPECT_TRUE(eng::log::contains("is not valid JSON; using defaults", eng::log::Level::Error));
}

TEST_F(TesselTest, HostileRemoteSettingsKeepTheirDefaultsOrAreCapped) {
    // The brackets balance, so this is well-formed JSON that only a depth limit can refuse. A
    // parser that recursed once per level could run out of stack on it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* what;
        std::string text;
        const char* key;
        nlohmann::json expected;
        const char* logged;
    };
    // In the first row stage_attempts is a valid 6, but the document is dropped whole and the
    // default 3 remains. 2^64 - 1 cut down to 32 bits would read as -1, so the range has to be
    // checked before narrowing. 1e39 exceeds the largest float, about 3.4e38. The last row is
    // different: 2000000000 fits a 32-bit integer and is lowered to the cap of 1000000, not
    // replaced by the default.
    const Case cases[] = {
        {"nested 100 000 deep", R"({"game_settings": {"stage_attempts": 6, "x": )" + deep + "}}",
         "stage_attempts", 3, "nested deeper than 64"},
        {"2^64 - 1", R"({"game_settings": {"prize_kick_price": 18446744073709551615}})",
         "prize_kick_price", 3, "prize_kick_price must be a 32-bit integer"},
        {"2^64 - 1", R"({"game_settings": {"stage_attempts": 18446744073709551615}})",
         "stage_attempts", 3, "stage_attempts must be a 32-bit integer"},
        {"1e39", R"({"game_settings": {"extra_time_rewarded_ad": 1e39}})", "extra_time_rewarded_ad",
         30.0, "extra_time_rewarded_ad must be a number"},
        {"1e39", R"({"game_settings": {"max_goalie_speed": -1e39}})", "max_goalie_speed", 15.0,
         "max_goalie_speed must be a number"},
        {"2e9 coins", R"({"game_settings": {"coins_for_ad": 2000000000}})", "coins_for_ad", 1000000,
         "coins_for_ad = 2000000000 is beyond the cap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.key);
        eng::log::clearEntries();
        LocalService::instance().reset();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before start() reads it.
        std::ofstream(dir / "remote_config.json") << c.text;
        start(AdsMode::Grant);  // the cached copy in the data folder
        frames(60);
        EXPECT_EQ(Tessel::gameConfig().toJson()[c.key], c.expected);
        EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Error));
    }
}

TEST_F(TesselTest, RemoteTicketCountsFillThePrizeBag) {
    std::ofstream(dir / "remote_config.json")
        << R"({"game_settings": {"prize_kick_hat_x_x_ball": 1, "prize_kick_x_hat_x_ball": 2,
                                 "prize_kick_ball_x_hat_x": 0, "prize_kick_x_ball_x_hat": 3}})";
    start(AdsMode::Grant);
    frames(60);
    // The bag is part of the save data, so it is emptied first; the counts below then come from
    // this one fill. The configured numbers add up to 1 + 2 + 0 + 3 = 6 tickets.
    Var::saveData.shuffleBag.clear();
    SaveData::FillShuffleBag();
    // A ticket that is never drawn gets no entry, so comparing the whole map also proves that the
    // kind configured as 0 is absent.
    std::map<PrizeTicket, int> counts;
    for (PrizeTicket t : Var::saveData.shuffleBag)
        ++counts[t];
    EXPECT_EQ(Var::saveData.shuffleBag.size(), 6u);
    EXPECT_EQ(counts, (std::map<PrizeTicket, int>{{PrizeTicket::HatXXBall, 1},
                                                  {PrizeTicket::XHatXBall, 2},
                                                  {PrizeTicket::XBallXHat, 3}}));
}

TEST_F(TesselTest, RewardedCallbacksComeOnceWithTheModesResult) {
    struct Case {
        AdsMode mode;
        bool available;
        bool earned;
    };
    // Grant offers a video and pays out, Decline offers one that earns nothing, and None has no
    // video to offer. Even then the callback must come, with false, so that a caller waiting for
    // it can go on.
    for (const Case c : {Case{AdsMode::Grant, true, true}, Case{AdsMode::Decline, true, false},
                         Case{AdsMode::None, false, false}}) {
        LocalService::instance().reset();
        start(c.mode);
        EXPECT_EQ(Tessel::isRewardedAvailable(TesselApp::AD_REWARDED_CASH), c.available);
        // Results are collected in a list because a flag would hide a second call: {true, true}
        // differs from {true}. The callback holds a reference to it, so it has to outlive the
        // frames stepped below.
        std::vector<bool> results;
        Tessel::showRewarded(TesselApp::AD_REWARDED_CASH,
                             [&](bool earned) { results.push_back(earned); });
        frames(3);
        EXPECT_EQ(results, std::vector<bool>{c.earned});
    }
    // Read after the loop because trace() closes the file. The count of 3 means that the None mode
    // is traced as well.
    auto ads = trace("ad");
    int rewarded = 0;
    for (const auto& a : ads)
        rewarded += a["kind"] == "rewarded";
    EXPECT_EQ(rewarded, 3);
}

TEST_F(TesselTest, InterstitialsArePacedByTheService) {
    start(AdsMode::Grant);
    Tessel::showInterstitial(TesselApp::AD_INTERSTITIAL_SAVE);
    Tessel::showInterstitial(TesselApp::AD_INTERSTITIAL_SAVE);
    // 46 * 60 = 2760 frames of 1/60 s make 46 seconds, long enough for the next interstitial to be
    // shown. The second request came straight after the first and is paced.
    frames(46 * 60, 1.0 / 60.0);
    Tessel::showInterstitial(TesselApp::AD_INTERSTITIAL_INTERCEPTED);
    Tessel::showRewarded(TesselApp::AD_REWARDED_CASH, [](bool) {});
    frames(1);
    Tessel::showInterstitial(TesselApp::AD_INTERSTITIAL_OUT_OF_BOUNDS);  // right after a video
    std::vector<std::string> results;
    for (const auto& a : trace("ad")) {
        if (a["kind"] == "interstitial")
            results.push_back(a["result"]);
    }
    EXPECT_EQ(results, (std::vector<std::string>{"shown", "paced", "shown", "paced"}));
}

TEST_F(TesselTest, AnalyticsGoToTraceAndLog) {
    start(AdsMode::Grant);
    Tessel::trackLevelStarted(3);
    Tessel::trackLevelCompleted(3, 2);
    Tessel::trackLevelFailed(4, 0);
    auto events = trace("analytics");
    // An assertion, since events[1] below would be out of range on a shorter list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1]["name"], "trackLevelCompleted");
    EXPECT_EQ(events[1]["level"], 3);
    EXPECT_EQ(events[1]["score"], 2);
    // The log is read while the service is still configured, so each event must already have
    // reached the disk, one per line.
    std::ifstream log(dir / "analytics.jsonl");
    int lines = 0;
    for (std::string line; std::getline(log, line);)
        ++lines;
    EXPECT_EQ(lines, 3);
}

TEST_F(TesselTest, AnalyticsThatCannotBeWrittenAreReportedOnce) {
    // A link planted in the log's place is refused, not followed into the file it names.
    std::ofstream(dir / "victim.txt") << "precious";
    std::filesystem::create_symlink(dir / "victim.txt", dir / "analytics.jsonl");
    start(AdsMode::Grant);
    eng::log::clearEntries();
    Tessel::trackLevelStarted(1);
    Tessel::trackLevelFailed(1, 0);
    // Two events fail to reach the log, but a single report is expected: the first failure is told
    // and the second stays silent.
    int reports = 0;
    for (const auto& e : eng::log::entries())
        reports += e.text.find("Cannot write analytics events") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(trace("analytics").size(), 2u) << "the trace still gets every event";
    EXPECT_EQ(eng::files::readAll(dir / "victim.txt"), "precious");
}

TEST(Localization, PlaceholdersAndMissingKeys) {
    auto& l = Localization::instance();
    l.setLanguage("en");
    // Cleared so that the count below covers just the two lookups that follow. A missing key comes
    // back as its own text, and asking again must not add a second report.
    eng::log::clearEntries();
    EXPECT_EQ(l.text("no.such.key"), "no.such.key");
    EXPECT_EQ(l.text("no.such.key"), "no.such.key");
    int reports = 0;
    for (const auto& e : eng::log::entries())
        reports += e.text.find("no.such.key") != std::string::npos;
    EXPECT_EQ(reports, 1);
    l.setLanguage("../../etc");  // not a language code: English texts only
    EXPECT_EQ(l.text("no.such.key"), "no.such.key");
    // The singleton keeps its language between tests, so English is put back.
    l.setLanguage("en");
}

}  // namespace
}  // namespace striker

#include "engine/ui/text.h"
#include "game/services/tessel_localized_text.h"

namespace striker {
namespace {

using LocalizedTextTest = EngineTest;

TEST_F(LocalizedTextTest, LabelsFollowTheLanguageAndTransformation) {
    Localization::instance().setLanguage("de");
    eng::GameObject* go = world.create("Title");
    auto* label = go->addComponent<eng::Text>();
    auto* localized = go->addComponent<TesselLocalizedText>();
    // The key and the transformation are set before the first frame, which is when the label on
    // the same object gets its text.
    localized->key = "matchOver";
    localized->textTransformation = TesselLocalizedText::TextTransformation::ToLower;
    frames(1);
    EXPECT_EQ(label->text, "spiel vorbei");
    // A key the second language lacks falls back to English; values fill the placeholders.
    EXPECT_EQ(TesselLocalizedText::GetLocalizedValue("OVERTIME"), "VERLÄNGERUNG");
    // This lookup does not go through the component, so its ToLower setting has no effect and the
    // capitals stay. The "30" takes the placeholder's position.
    EXPECT_EQ(TesselLocalizedText::GetLocalizedValue("extraTime", "30"), "+30 SEK");
    Localization::instance().setLanguage("en");
    // Rereads the key in the new language and lowers it again at once, with no frame in between.
    localized->UpdateText();
    EXPECT_EQ(label->text, "match over");
}

}  // namespace
}  // namespace striker

#include <cstdlib>

#include "game/services/deployment_settings.h"

namespace striker {
namespace {

TEST_F(TesselTest, KeysComeFromTheDeploymentAndAreNeverLogged) {
    std::ofstream(dir / "deployment.json")
        << R"({"appKey": "abcdefg", "analyticsGameKey": "0123456789abcdef0123456789abcdef",
        "analyticsGameSecret": "0123456789abcdef0123456789abcdef01234567", "attributionApiKey": "FROMFILE"})";
    ::setenv("STRIKER_ATTRIBUTION_API_KEY", "FROMENVIRONMENT0123456789ABCDEF0", 1);
    // The variable is set for this one call. Both sources hold an attributionApiKey, and the
    // file's FROMFILE has to lose, while the remaining keys come from the file.
    DeploymentSettings keys = DeploymentSettings::load();
    ::unsetenv("STRIKER_ATTRIBUTION_API_KEY");
    EXPECT_EQ(keys.appKey, "abcdefg");
    EXPECT_EQ(keys.attributionApiKey, "FROMENVIRONMENT0123456789ABCDEF0");  // the environment wins
    EXPECT_TRUE(keys.complete());
    start(AdsMode::Grant);
    frames(30);
    // The second pattern is the beginning of both analytics values, so one search covers the two,
    // even if a message had cut them short.
    for (const auto& e : eng::log::entries()) {
        EXPECT_EQ(e.text.find("abcdefg"), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find("0123456789abcdef"), std::string::npos) << e.text;
    }
    EXPECT_FALSE(eng::log::contains("Publisher keys are not configured"));

    // With the file gone and the service reset, start-up runs again without keys and must warn
    // exactly once.
    std::filesystem::remove(dir / "deployment.json");
    LocalService::instance().reset();
    eng::log::clearEntries();
    start(AdsMode::Grant);
    int warnings = 0;
    for (const auto& e : eng::log::entries())
        warnings += e.text.find("Publisher keys are not configured") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace striker
