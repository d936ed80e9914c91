// The prize kick through the real program, opened from the development menu: the layouts of
// the tickets, the advertisement tries, what each card gives and that it is kept at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "tests/meta/meta_run.h"

namespace {

using meta::Click;
using nlohmann::json;

constexpr int kFirstCard = 600;  // the cards are shuffled by now
constexpr int kStep = 160;       // time to show one opening, prize picture included

std::string OpenPrizeKick() {
    return Click(meta::kMenuFrame, "GameUI/debugButton") +
           Click(meta::kMenuFrame + 15, "DebugMenu/OpenPrizeKick");
}

// Opens `cards` cards, collecting prize pictures and taking the advertisement after the
// third and fifth opening when `watch` is set.
std::string OpenCards(int cards, bool watch) {
    std::string s = OpenPrizeKick();
    for (int k = 0; k < cards; ++k) {
        const int t = kFirstCard + kStep * k;
        s += Click(t, "PrizeKickScreen/cards/" + std::to_string(k));
        s += Click(t + 100, "PrizeKickScreen/prizeImage/prizeContainerButton");
        if (watch && (k == 2 || k == 4))
            s += Click(t + 140, "PrizeKickScreen/watchAdButton");
    }
    return s;
}

struct Opening {
    int opening;
    std::string prize;
    int amount;
};

std::vector<Opening> Openings(const meta::Run& run) {
    std::vector<Opening> out;
    for (const json& e : run.Events("prizeCard"))
        out.push_back({e["opening"], e["prize"], e["amount"]});
    return out;
}

TEST(PrizeKick, TicketsPlaceTheBallAndTheHatAndAdvertisementsAddTries) {
    struct Case {
        const char* what;
        bool firstTime;
        striker::PrizeTicket ticket;
        bool allHatsOwned;
        std::string args;
        int openings;
        int ballFirst, ballLast;  // 0: no ball
        int hatFirst, hatLast;    // 0: no hat
        bool bigCoin;
    };
    using T = striker::PrizeTicket;
    const Case cases[] = {
        {"the first prize kick, both advertisements", true, T::HatXXBall, false, "", 7, 1, 3, 6, 7,
         false},
        {"no hat left to win: the big coin", false, T::HatXXBall, true, "--ads none", 3, 0, 0, 0, 0,
         true},
        {"no advertisement: three coin cards", false, T::XHatXBall, false, "--ads none", 3, 0, 0, 0,
         0, false},
        {"second advertisement off", false, T::XBallXHat, false, "second-ad-off", 5, 4, 5, 0, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dir = scratchDir("prizekick");
        striker::SaveData save = meta::ReturningPlayer(0);
        save.firstTimePrizeKick = c.firstTime;
        save.shuffleBag = {c.ticket};
        if (c.allHatsOwned)
            save.unlockedHats = {"SuperBasic", "HatCrown", "HatViking", "HatHalo", "HatPropeller",
                                 "HatWizard",  "HatFez",   "HatBunny",  "HatChef", "HatDevil"};
        std::string args = c.args;
        if (args == "second-ad-off") {
            std::ofstream(dir / "remote.json")
                << json{{"game_settings", {{"prize_kick_second_ad_enabled", 0}}}}.dump();
            args = "--remote-config " + (dir / "remote.json").string();
        }
        const meta::Run run = meta::Play(dir.path(), save, OpenCards(7, true),
                                         kFirstCard + kStep * 7 + 60, "--dev " + args);
        ASSERT_TRUE(run.Opened("PrizeKickScreen")) << run.err;
        const auto openings = Openings(run);
        ASSERT_EQ(static_cast<int>(openings.size()), c.openings);
        int coins = 0;
        std::vector<int> amounts;
        for (const Opening& o : openings) {
            const bool ballWindow = o.opening >= c.ballFirst && o.opening <= c.ballLast;
            const bool hatWindow = o.opening >= c.hatFirst && o.opening <= c.hatLast;
            if (o.prize == "ball") {
                EXPECT_TRUE(ballWindow) << o.opening;
            }
            if (o.prize == "hat") {
                EXPECT_TRUE(hatWindow) << o.opening;
            }
            if (o.prize == "coins" || o.prize == "bigCoin")
                coins += o.amount;
            if (o.prize == "coins")
                amounts.push_back(o.amount);
        }
        auto count = [&](const char* kind) {
            return std::count_if(openings.begin(), openings.end(),
                                 [&](const Opening& o) { return o.prize == kind; });
        };
        EXPECT_EQ(count("ball"), c.ballFirst ? 1 : 0);
        EXPECT_EQ(count("hat"), c.hatFirst ? 1 : 0);
        EXPECT_EQ(count("bigCoin"), c.bigCoin ? 1 : 0);
        // Regular amounts come from the shuffled list, never twice.
        std::vector<int> sorted = amounts;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        for (int a : amounts) {
            EXPECT_GE(a, 10);
            EXPECT_LE(a, 40);
            EXPECT_EQ(a % 5, 0);
        }
        EXPECT_EQ(run.saved.coins, coins);
        EXPECT_FALSE(run.saved.firstTimePrizeKick);
        if (c.ballFirst) {
            EXPECT_NE(run.saved.selectedBallSkin, "SuperBasic");
        }
        if (c.hatFirst) {
            EXPECT_NE(run.saved.selectedHatSkin, "SuperBasic");
        }
        if (c.bigCoin) {
            EXPECT_EQ(coins - std::accumulate(amounts.begin(), amounts.end(), 0), 100);
        }
    }
}

TEST(PrizeKick, AnOpenedCardIsKeptWhenTheGameStopsRightAfter) {
    const auto dir = scratchDir("quit");
    striker::SaveData save = meta::ReturningPlayer(5);
    save.firstTimePrizeKick = false;
    save.shuffleBag = {striker::PrizeTicket::XHatXBall};  // the first opening pays coins
    const meta::Run run =
        meta::Play(dir.path(), save, OpenPrizeKick() + Click(kFirstCard, "PrizeKickScreen/cards/2"),
                   kFirstCard + 2, "--dev");
    const auto openings = Openings(run);
    ASSERT_EQ(openings.size(), 1u) << run.err;
    EXPECT_EQ(openings[0].prize, "coins");
    EXPECT_EQ(run.saved.coins, 5 + openings[0].amount);
}

// Cards tapped while they are still being shown and shuffled do nothing then, but stay
// playable: a player who tapped every card early must still get to open three.
TEST(PrizeKick, CardsTappedDuringTheShuffleCanBeOpenedAfterIt) {
    const auto dir = scratchDir("early");
    striker::SaveData save = meta::ReturningPlayer(0);
    save.firstTimePrizeKick = false;
    save.shuffleBag = {striker::PrizeTicket::XHatXBall};  // three coin cards
    std::string script = OpenPrizeKick();
    for (int k = 0; k < 9; ++k)
        script +=
            Click(meta::kMenuFrame + 40 + 20 * k, "PrizeKickScreen/cards/" + std::to_string(k));
    for (int k = 0; k < 3; ++k)
        script += Click(kFirstCard + kStep * k, "PrizeKickScreen/cards/" + std::to_string(k));
    const meta::Run run =
        meta::Play(dir.path(), save, script, kFirstCard + kStep * 3, "--dev --ads none");
    const auto openings = Openings(run);
    ASSERT_EQ(openings.size(), 3u) << run.err;
    int coins = 0;
    for (const Opening& o : openings)
        coins += o.amount;
    EXPECT_EQ(run.saved.coins, coins);
}

// The built-in player earns a prize kick by winning a match with the keys for it, opens its
// cards, collects the prize and plays on: the screen does not hold it up.
TEST(PrizeKick, TheBuiltInPlayerGetsThroughIt) {
    const auto dir = scratchDir("autoplay");
    striker::SaveData save = meta::ReturningPlayer(0);
    save.match = 1;
    save.keys = 3;
    const meta::Run run = meta::Play(dir.path(), save, "", 9000, "--autoplay --ads grant");
    ASSERT_TRUE(run.Opened("PrizeKickScreen")) << run.err;
    int opened = 0, closed = 0, closedAt = 0;
    for (const json& e : run.Events("screen")) {
        opened += e.value("open", "") == "PrizeKickScreen";
        if (e.value("close", "") == "PrizeKickScreen") {
            ++closed;
            closedAt = e["frame"];
        }
    }
    EXPECT_EQ(closed, opened);
    EXPECT_GE(Openings(run).size(), 3u * opened);
    // The first prize kick always gives a ball, which opens the shop with it on; from there
    // the player goes back to kicking, however many coin advertisements the shop offers.
    const auto shots = run.Events("shot");
    EXPECT_TRUE(std::any_of(shots.begin(), shots.end(),
                            [&](const json& e) { return e["frame"] > closedAt; }));
}

TEST(PrizeKick, WithoutAdvertisementsTheEndIsTheContinueButton) {
    const auto dir = scratchDir("end");
    striker::SaveData save = meta::ReturningPlayer(0);
    save.firstTimePrizeKick = false;
    save.shuffleBag = {striker::PrizeTicket::XHatXBall};
    const meta::Run run = meta::Play(dir.path(), save, OpenCards(3, false), kFirstCard + kStep * 3,
                                     "--dev --ads none");
    const json& widgets = run.dump["ui"]["screens"]["PrizeKickScreen"]["widgets"];
    EXPECT_EQ(widgets["collectButton/text"]["text"], "CONTINUE");
    EXPECT_FALSE(widgets.contains("watchAdButton"));
}

TEST(PrizeKickPicture, ShuffledCardsFaceDownWithTheKeysAbove) {
    striker::SaveData save = meta::ReturningPlayer(0);
    meta::Picture shot;
    meta::TakePicture(shot, save, OpenPrizeKick(), kFirstCard, "--dev");
    if (!shot.skip.empty())
        GTEST_SKIP() << shot.skip;
    ASSERT_TRUE(shot.image) << shot.failure;
    // The middle card's back is blue and its frame lighter; the first key indicator is gold.
    const auto back = shot.At(250, 480);
    EXPECT_GT(back.b, 120);
    EXPECT_LT(back.r, 80);
    const auto key = shot.At(215, 738);
    EXPECT_GT(key.r, 200);
    EXPECT_GT(key.g, 150);
    EXPECT_LT(key.b, 100);
}

}  // namespace
