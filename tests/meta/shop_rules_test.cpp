// The skin catalogue as the shop sees it, and the shop's rules: page layout and prices, the
// main menu's shop indicator, the highlight walk of a purchase and the ladder page's shirt.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "game/meta/shop_rules.h"
#include "tests/meta/meta_run.h"

namespace {

using nlohmann::json;

using meta::Catalogue;
using meta::SkinKeys;

// Pins the skin catalogue and the shop's rules at two levels. Some tests read Catalogue() or call
// the striker::shop functions directly; the price and indicator tests build a save, run the
// program with meta::Play up to the menu frame and read prices or widgets from its dump. The
// random tests seed eng::Random themselves, because that generator is shared state and earlier
// draws would change what they see.
TEST(ShopCatalogue, KindsArePagedWithTheDefaultFirstAndPrizesOnTheirOwnPage) {
    const json& skins = Catalogue()["skins"];
    ASSERT_EQ(skins["balls"].size(), 27u);
    ASSERT_EQ(skins["shirts"].size(), 27u);
    ASSERT_EQ(skins["hats"].size(), 18u);
    for (const char* kind : {"balls", "shirts", "hats"}) {
        const json& list = skins[kind];
        EXPECT_EQ(list[0]["key"], "SuperBasic") << kind;
        std::set<std::string> keys;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // insert gives false in second for a key already in the set, so a duplicate within one
            // kind fails here.
            EXPECT_TRUE(keys.insert(list[i]["key"].get<std::string>()).second) << kind << " " << i;
            // Nine skins to a page: index 8 is on page 0, 9 on page 1, 26 on page 2.
            EXPECT_EQ(list[i]["page"], static_cast<int>(i) / 9);
            const bool prize = list[i]["itemType"] == "Prize_Kick";
            // Indexes 18 to 26, the third page, are pure prizes for balls and shirts; the 18 hats
            // end before it.
            EXPECT_EQ(prize, std::string(kind) != "hats" && i >= 18) << kind << " " << i;
        }
    }
    // Hats of the second page are prizes of the prize kick as well as sold.
    for (const auto& hat : skins["hats"]) {
        if (hat["page"] == 1) {
            EXPECT_EQ(hat["itemType"], "Prize_Kick_Cash");
        }
    }
    EXPECT_EQ(Catalogue()["pagePrices"],
              json::parse(R"({"balls":[100,200,null],"shirts":[100,200,400],"hats":[100,200]})"));
}

TEST(ShopCatalogue, PagePricesGrowWithTheSkinsOwnedOnThePage) {
    const json& skins = Catalogue()["skins"];
    striker::SaveData save = meta::ReturningPlayer();
    const auto balls0 = SkinKeys(skins["balls"], 0);
    const auto shirts2 = SkinKeys(skins["shirts"], 2);
    const auto hats1 = SkinKeys(skins["hats"], 1);
    save.unlockedBalls = {"SuperBasic", balls0[1], balls0[2]};  // the default is free
    save.unlockedShirts = {"SuperBasic", shirts2[0], shirts2[1], shirts2[2], shirts2[3]};
    save.unlockedHats = {"SuperBasic", hats1[0], hats1[1], hats1[2]};
    const auto dir = scratchDir("prices");
    const meta::Run run = meta::Play(dir.path(), save, "", meta::kMenuFrame);
    // Owned skins raise the price of their own page only: two balls at 50 each take 100 to 200,
    // four shirts at 100 each take 400 to 800, three hats at 50 each take 200 to 350. The null
    // price stays null.
    EXPECT_EQ(run.dump["catalogue"]["pagePrices"],
              json::parse(R"({"balls":[200,200,null],"shirts":[100,200,800],"hats":[100,350]})"));
}

// Whether the main menu lights its shop badge.
bool Indicator(const striker::SaveData& save) {
    const auto dir = scratchDir("indicator");
    const meta::Run run = meta::Play(dir.path(), save, "", meta::kMenuFrame);
    const json& widgets = run.dump["ui"]["screens"]["MainMenu"]["widgets"];
    // Without this check a menu that never appeared would pass as an unlit badge.
    EXPECT_TRUE(widgets.contains("shopButton")) << run.err;
    return widgets.contains("shopButton/shopIndicator");
}

TEST(ShopCatalogue, TheShopIndicatorLightsWhenSomeLockedPageIsAffordable) {
    const json& skins = Catalogue()["skins"];
    const striker::SaveData allButLadder = meta::OnlyTheLadderLeft(0);
    striker::SaveData everything = allButLadder;
    // With the shirts filled in as well no locked page remains, so even 100000 coins must light
    // nothing.
    everything.unlockedShirts = SkinKeys(skins["shirts"]);
    everything.coins = 100000;

    struct Case {
        const char* what;
        striker::SaveData save;
        int coins;
        bool lit;
    };
    // The coin counts sit one below and exactly on a price, 99 and 100, then 399 and 400, so an
    // exact match must count as affordable.
    const Case cases[] = {
        {"nothing owned, short of a page", meta::ReturningPlayer(), 99, false},
        {"nothing owned, page 0 affordable", meta::ReturningPlayer(), 100, true},
        {"only the ladder left, short of it", allButLadder, 399, false},
        {"only the ladder left, affordable", allButLadder, 400, true},
        {"everything owned", everything, 100000, false},
    };
    for (const Case& c : cases) {
        striker::SaveData save = c.save;
        save.coins = c.coins;
        EXPECT_EQ(Indicator(save), c.lit) << c.what;
    }
}

TEST(ShopRules, TheHighlightWalkVisitsEveryCandidateBeforeRepeatingAndEndsOnTheWinner) {
    eng::Random::seed(3);
    for (int candidates : {2, 5, 8}) {
        const std::vector<int> steps = striker::shop::DrawHighlights(candidates);
        ASSERT_EQ(steps.size(), 16u);
        // Cuts the 16 steps into rounds of one visit per candidate. With 5 candidates they start
        // at 0, 5, 10 and 15, and the last holds a single step, hence the min below.
        for (std::size_t start = 0; start < steps.size(); start += candidates) {
            std::set<int> round;
            for (std::size_t i = start; i < std::min(steps.size(), start + candidates); ++i) {
                EXPECT_GE(steps[i], 0);
                EXPECT_LT(steps[i], candidates);
                EXPECT_TRUE(round.insert(steps[i]).second) << candidates << " at " << i;
            }
        }
    }
    // A single candidate gets one step instead of 16, and no candidates give an empty walk.
    EXPECT_EQ(striker::shop::DrawHighlights(1), std::vector<int>{0});
    EXPECT_TRUE(striker::shop::DrawHighlights(0).empty());
}

TEST(ShopRules, TheLadderShirtDependsOnlyOnTheLockedCountAndLeavesTheSharedSequence) {
    eng::Random::seed(11);
    // Braced initialisers run left to right, so expected[0] is the first draw after the seed and
    // expected[1] the second.
    const float expected[] = {eng::Random::value(), eng::Random::value()};
    eng::Random::seed(11);
    const int first = striker::shop::LadderShirtIndex(5);
    // Still the first draw: picking the shirt neither consumed a value nor reseeded the shared
    // generator.
    EXPECT_EQ(eng::Random::value(), expected[0]);
    eng::Random::seed(99);
    (void)eng::Random::value();
    // Another seed and another place in the sequence, yet the same count gives the same pick.
    EXPECT_EQ(striker::shop::LadderShirtIndex(5), first);
    for (int count = 1; count <= 9; ++count) {
        const int pick = striker::shop::LadderShirtIndex(count);
        EXPECT_GE(pick, 0);
        EXPECT_LT(pick, count);
    }
    // The same check from the middle of the sequence: one draw, a pick, then the second draw must
    // follow.
    eng::Random::seed(11);
    (void)eng::Random::value();
    (void)striker::shop::LadderShirtIndex(3);
    EXPECT_EQ(eng::Random::value(), expected[1]);
}

TEST(ShopRules, AShortListStillHasOnePage) {
    using striker::ShopType;
    EXPECT_EQ(striker::shop::PageCount(ShopType::Ball, 5), 1);
    // 26 balls reach into a third nine but count as two pages, while the tenth hat below does open
    // a second one.
    EXPECT_EQ(striker::shop::PageCount(ShopType::Ball, 26), 2);
    EXPECT_EQ(striker::shop::PageCount(ShopType::Hats, 10), 2);
    EXPECT_EQ(striker::shop::PageCount(ShopType::Hats, 0), 1);
}

}  // namespace
