// The shop screen through the real program: buying by clicks (paid and saved at once, worn on
// the field), too few coins, equipping by taps, the double tap that leaves, snapping pages, and
// a picture of the shop.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/meta/meta_run.h"

namespace {

using meta::Click;
using nlohmann::json;

constexpr int kShop = meta::kMenuFrame + 10;  // the shop is open from here on
const std::string kBuy = "ShopController/buyLayout/buyButton";

json Widgets(const meta::Run& run) {
    return run.dump["ui"]["screens"]["ShopController"]["widgets"];
}

int Count(const meta::Run& run, const std::string& event, const std::string& key,
          const std::string& value) {
    const auto lines = run.Events(event);
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const json& l) { return l.value(key, "") == value; }));
}

TEST(ShopScreen, ABuyIsPaidAndSavedAtOnceAndTheBallIsWornOnTheNextStart) {
    const auto dir = scratchDir("buy");
    // Stopped half a second after the buy, long before the highlights end.
    const meta::Run buying =
        meta::Play(dir.path(), meta::ReturningPlayer(150),
                   Click(meta::kMenuFrame, "MainMenu/shopButton") + Click(kShop, kBuy), kShop + 30);
    ASSERT_TRUE(buying.Opened("ShopController")) << buying.err;
    const auto unlocks = buying.Events("shopUnlock");
    ASSERT_EQ(unlocks.size(), 1u) << buying.err;
    const std::string key = unlocks[0]["key"];
    EXPECT_EQ(unlocks[0]["price"], 100);
    EXPECT_EQ(buying.saved.coins, 50);
    EXPECT_EQ(buying.saved.selectedBallSkin, key);
    EXPECT_NE(std::find(buying.saved.unlockedBalls.begin(), buying.saved.unlockedBalls.end(), key),
              buying.saved.unlockedBalls.end());

    const meta::Run next = meta::Play(dir.path(), {}, "", meta::kMenuFrame, "", true);
    EXPECT_EQ(next.dump["ball"]["skin"], key);
    EXPECT_EQ(next.saved.coins, 50);
}

TEST(ShopScreen, ABoughtShirtIsWornByTheTeamWhenTheHighlightsEnd) {
    const auto dir = scratchDir("shirt");
    const meta::Run run =
        meta::Play(dir.path(), meta::ReturningPlayer(100),
                   Click(meta::kMenuFrame, "MainMenu/shopButton") +
                       Click(kShop, "ShopController/tabShirt") + Click(kShop + 5, kBuy),
                   kShop + 5 + 130);
    const auto unlocks = run.Events("shopUnlock");
    ASSERT_EQ(unlocks.size(), 1u) << run.err;
    const std::string key = unlocks[0]["key"];
    EXPECT_EQ(run.saved.selectedShirtSkin, key);
    EXPECT_EQ(run.saved.coins, 0);
    int teammates = 0;
    for (const json& c : run.dump["field"]["characters"]) {
        if (c["kind"] == "teammate") {
            ++teammates;
            EXPECT_EQ(c["shirt"], key) << c["name"];
        }
    }
    EXPECT_GT(teammates, 0);
    // The page is paid for: the price now counts the new shirt.
    EXPECT_EQ(run.dump["catalogue"]["pagePrices"]["shirts"][0], 150);
}

// A ladder bought in the shop is paid when it is bought, but the payment is saved only with the
// ladder's start: a game left during the short start keeps its coins, one that reaches the
// ladder has paid for it.
TEST(ShopScreen, ALadderIsPaidOnDiskOnlyOnceItHasStarted) {
    const striker::SaveData save = meta::OnlyTheLadderLeft(450);
    const std::string buy = Click(meta::kMenuFrame, "MainMenu/shopButton") + Click(kShop, kBuy);
    const auto dir = scratchDir("ladder-buy");
    // Left a quarter of a second after the buy, halfway through the start.
    const meta::Run left = meta::Play(dir.path(), save, buy, kShop + 15);
    ASSERT_TRUE(left.Opened("ShopController")) << left.err;
    EXPECT_EQ(left.dump["saveData"]["coins"], 50) << "paid at once";
    EXPECT_FALSE(left.Opened("LuckyTowerScreen"));
    EXPECT_EQ(left.saved.coins, 450);
    const meta::Run next = meta::Play(dir.path(), {}, "", meta::kMenuFrame, "", true);
    EXPECT_EQ(next.dump["saveData"]["coins"], 450);

    const meta::Run played = meta::Play(dir.path(), save, buy, kShop + 150);
    EXPECT_TRUE(played.Opened("LuckyTowerScreen")) << played.err;
    EXPECT_EQ(played.saved.coins, 50);
}

TEST(ShopScreen, TooFewCoinsSaysSoAndChangesNothing) {
    const auto dir = scratchDir("poor");
    const meta::Run run =
        meta::Play(dir.path(), meta::ReturningPlayer(60),
                   Click(meta::kMenuFrame, "MainMenu/shopButton") + Click(kShop, kBuy), kShop + 20);
    EXPECT_TRUE(run.Events("shopUnlock").empty());
    EXPECT_EQ(run.saved.coins, 60);
    EXPECT_EQ(run.saved.unlockedBalls, std::vector<std::string>{"SuperBasic"});
    EXPECT_EQ(Widgets(run)["noCoins"]["text"], "NOT ENOUGH COINS");
    // Nothing affordable: the shop shows the first ball page without its indicator.
    EXPECT_FALSE(Widgets(run).contains("buyLayout/buyButton/availableIndicator"));
}

TEST(ShopScreen, TheShopOpensOnTheFirstAffordablePage) {
    striker::SaveData ballsOwned = meta::ReturningPlayer(150);
    for (const char* k : {"BallRed", "BallBlue", "BallGreen", "BallNight", "BallBeach",
                          "BallStripe", "BallRings", "BallDots"})
        ballsOwned.unlockedBalls.push_back(k);
    struct Case {
        const char* what;
        striker::SaveData save;
        const char* tab;
        const char* buyText;
        bool lit;
    };
    const Case cases[] = {
        {"150 coins, nothing owned: ball page 0", meta::ReturningPlayer(150), "tabBall",
         "RANDOM BALL", true},
        {"ball page 0 owned, page 1 too dear: shirts", ballsOwned, "tabShirt", "RANDOM SHIRT",
         true},
        {"50 coins: nothing qualifies, the first kind", meta::ReturningPlayer(50), "tabBall",
         "RANDOM BALL", false},
    };
    for (const Case& c : cases) {
        const auto dir = scratchDir("open");
        const meta::Run run =
            meta::Play(dir.path(), c.save, Click(meta::kMenuFrame, "MainMenu/shopButton"), kShop);
        const json w = Widgets(run);
        EXPECT_TRUE(w.contains(std::string(c.tab) + "/selected")) << c.what;
        EXPECT_EQ(w["dot0"]["sprite"], "pageDotOn") << c.what;
        EXPECT_EQ(w["buyLayout/buyButton/buyType"]["text"], c.buyText) << c.what;
        EXPECT_EQ(w.contains("buyLayout/buyButton/availableIndicator"), c.lit) << c.what;
    }
}

TEST(ShopScreen, TheCashAdvertisementPaysAndThePricesFollowASecondLater) {
    const auto dir = scratchDir("cash");
    const meta::Run run = meta::Play(dir.path(), meta::ReturningPlayer(95),
                                     Click(meta::kMenuFrame, "MainMenu/shopButton") +
                                         Click(kShop, "ShopController/watchAdButton"),
                                     kShop + 70);
    EXPECT_EQ(run.saved.coins, 105);
    EXPECT_TRUE(Widgets(run).contains("buyLayout/buyButton/availableIndicator"));
}

TEST(ShopScreen, TapsEquipAndTwoQuickTapsOnAnOwnedSkinLeaveTheShop) {
    striker::SaveData save = meta::ReturningPlayer(0);
    save.unlockedBalls = {"SuperBasic", "BallRed"};
    struct Case {
        const char* what;
        std::string taps;
        bool leaves;
    };
    const std::string skin = "ShopController/skins/BallRed";
    const Case cases[] = {
        {"one tap equips and stays", Click(kShop, skin), false},
        {"two taps within a second leave", Click(kShop, skin) + Click(kShop + 20, skin), true},
        {"two taps far apart stay", Click(kShop, skin) + Click(kShop + 90, skin), false},
    };
    for (const Case& c : cases) {
        const auto dir = scratchDir("equip");
        const meta::Run run = meta::Play(
            dir.path(), save, Click(meta::kMenuFrame, "MainMenu/shopButton") + c.taps, kShop + 150);
        EXPECT_EQ(run.saved.selectedBallSkin, "BallRed") << c.what;
        bool closed = false;
        for (const json& e : run.Events("screen"))
            closed = closed || e.value("close", "") == "ShopController";
        EXPECT_EQ(closed, c.leaves) << c.what;
        // Equipping the worn skin again plays the sound again (opening selects it once more).
        EXPECT_GE(Count(run, "sound", "clip", "shopEquip"), 2) << c.what;
    }
}

TEST(ShopScreen, ADragMovesOnePageOrSnapsBack) {
    // The strip's middle row is at y = 393 in a 540 x 960 window.
    auto drag = [](int from, int to) {
        std::string s = meta::Pointer(kShop, "down", from, 393);
        for (int i = 1; i <= 6; ++i)
            s += meta::Pointer(kShop + i, "move", from + (to - from) * i / 6, 393);
        return s + meta::Pointer(kShop + 8, "up", to, 393);
    };
    struct Case {
        const char* what;
        int from, to;
        const char* dotOn;
    };
    const Case cases[] = {
        {"a short drag snaps back", 300, 290, "dot0"},
        {"a long drag to the left shows the next page", 450, 100, "dot1"},
    };
    for (const Case& c : cases) {
        const auto dir = scratchDir("drag");
        const meta::Run run = meta::Play(
            dir.path(), meta::ReturningPlayer(0),
            Click(meta::kMenuFrame, "MainMenu/shopButton") + drag(c.from, c.to), kShop + 80);
        EXPECT_EQ(Widgets(run)[std::string(c.dotOn)]["sprite"], "pageDotOn") << c.what;
    }
}

TEST(ShopPicture, TheShopShowsTabsSkinsAndTheBuyButton) {
    striker::SaveData save = meta::ReturningPlayer(300);
    save.unlockedBalls = {"SuperBasic", "BallRed", "BallBlue"};
    meta::Picture shot;
    meta::TakePicture(shot, save, Click(meta::kMenuFrame, "MainMenu/shopButton"), kShop + 30);
    if (!shot.skip.empty())
        GTEST_SKIP() << shot.skip;
    ASSERT_TRUE(shot.image) << shot.failure;
    // The ball tab is highlighted gold, the buy button green; near the edge of the second skin
    // of page 0 (BallRed, owned) the slot is light, near the first of the bottom row (locked)
    // dark.
    const auto tab = shot.At(32, 645);
    EXPECT_GT(tab.r, 200);
    EXPECT_GT(tab.g, 150);
    EXPECT_LT(tab.b, 100);
    const auto buy = shot.At(120, 80);
    EXPECT_GT(buy.g, 140);
    EXPECT_LT(buy.r, 100);
    const auto owned = shot.At(215, 595);
    const auto locked = shot.At(65, 300);
    EXPECT_GT(owned.r + owned.g + owned.b, 500);
    EXPECT_LT(locked.r + locked.g + locked.b, 250);
}

}  // namespace
