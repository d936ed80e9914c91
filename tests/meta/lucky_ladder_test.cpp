// The lucky ladder through the real program, opened from the development menu in a big game:
// the first ladder's rule, the rule of the 3rd and 11th big game, coins per row credited at
// once, the advertisement that reopens a row, and the prize shirt at the top.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/meta/meta_run.h"

namespace {

using meta::Click;
using nlohmann::json;

constexpr int kFirstRow = 420;  // the board is up and row 0 open
constexpr int kStep = 150;

// A big game is due; `won` big games were won before (all in the first round).
striker::SaveData InBigGame(int won, bool firstLadder) {
    striker::SaveData save = meta::ReturningPlayer(0);
    save.match = 9;
    save.gamesPlayedUntilBigGame = 99;
    save.bigGame = won;
    save.firstLuckyLadderPlayerd = !firstLadder;
    return save;
}

std::string OpenLadder() {
    return Click(meta::kMenuFrame, "GameUI/debugButton") +
           Click(meta::kMenuFrame + 15, "DebugMenu/PlayLuckyLadder");
}

// Taps: "r/s" taps slot s of row r; "ad" watches the advertisement; "collect" leaves.
std::string Script(const std::vector<std::string>& taps) {
    std::string s = OpenLadder();
    int t = kFirstRow;
    for (const std::string& tap : taps) {
        if (tap == "ad")
            s += Click(t, "LuckyTowerScreen/watchAdButton");
        else if (tap == "collect")
            s += Click(t, "LuckyTowerScreen/collectButton");
        else
            s += Click(t, "LuckyLadder/rows/" + tap.substr(0, 1) + "/slots/" + tap.substr(2));
        t += kStep;
    }
    return s;
}

struct Slot {
    int row;
    bool climb;
};

std::vector<Slot> Slots(const meta::Run& run) {
    std::vector<Slot> out;
    for (const json& e : run.Events("ladderSlot"))
        out.push_back({e["row"], e["climb"]});
    return out;
}

meta::Run Play(const striker::SaveData& save, const std::vector<std::string>& taps) {
    const auto dir = scratchDir("ladder");
    return meta::Play(dir.path(), save, Script(taps),
                      kFirstRow + kStep * static_cast<int>(taps.size()) + 60, "--dev");
}

TEST(LuckyLadder, TheFirstLadderClimbsTwoRowsAndAnAdvertisementLiftsFromThere) {
    const meta::Run run = Play(InBigGame(1, true), {"0/1", "1/0", "2/2", "ad", "2/0", "3/1"});
    ASSERT_TRUE(run.Opened("LuckyTowerScreen")) << run.err;
    const auto slots = Slots(run);
    ASSERT_EQ(slots.size(), 5u);
    const bool climbs[] = {true, true, false, true, false};
    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i].climb, climbs[i]) << i;
    // Row 2 and row 3 each paid 50 coins, credited when the slot opened.
    EXPECT_EQ(run.saved.coins, 100);
}

TEST(LuckyLadder, OnTheThirdBigGameTheThirdSlotOfEachRowClimbs) {
    for (int won : {3, 11}) {
        SCOPED_TRACE(won);
        // The eleventh big game is played in the third round of five.
        striker::SaveData save = InBigGame(won == 3 ? 3 : 1, false);
        if (won == 11)
            save.bigGameLoop = 2;
        const meta::Run run =
            Play(save, {"0/0", "ad", "0/1", "ad", "0/2", "1/2", "ad", "1/1", "ad", "1/0"});
        const auto slots = Slots(run);
        ASSERT_EQ(slots.size(), 6u) << run.err;
        const bool climbs[] = {false, false, true, false, false, true};
        for (std::size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(slots[i].climb, climbs[i]) << i;
        EXPECT_EQ(run.saved.coins, 10 + 10 + 20 + 20);
    }
}

TEST(LuckyLadder, TheTopEquipsThePrizeShirtEvenWhenItIsOwnedAlready) {
    striker::SaveData save = InBigGame(1, true);
    // The first big game's first reward shirt, owned but not worn.
    save.unlockedShirts = {"SuperBasic", "ShirtStripes"};
    const meta::Run run =
        Play(save, {"0/0", "1/0", "2/0", "ad", "2/1", "3/0", "ad", "3/1", "collect"});
    const auto prize = run.Events("ladderPrize");
    ASSERT_EQ(prize.size(), 1u) << run.err;
    EXPECT_EQ(prize[0]["shirt"], "ShirtStripes");
    ASSERT_EQ(run.Events("ladderWon").size(), 1u);
    EXPECT_EQ(run.saved.selectedShirtSkin, "ShirtStripes");
    EXPECT_EQ(std::count(run.saved.unlockedShirts.begin(), run.saved.unlockedShirts.end(),
                         "ShirtStripes"),
              1);
    // Closing the screen ends the first ladder; the collect button reloads the game.
    EXPECT_TRUE(run.saved.firstLuckyLadderPlayerd);
    EXPECT_GE(std::count_if(run.trace.begin(), run.trace.end(),
                            [](const json& l) { return l.value("name", "") == "Game"; }),
              2);
}

TEST(LuckyLadderPicture, TheBoardShowsTheFirstRowUnderThePrize) {
    meta::Picture shot;
    meta::TakePicture(shot, InBigGame(1, true), OpenLadder(), kFirstRow - 60, "--dev");
    if (!shot.skip.empty())
        GTEST_SKIP() << shot.skip;
    ASSERT_TRUE(shot.image) << shot.failure;
    // The board is dark blue; the first row's left slot is a gold box.
    const auto board = shot.At(150, 650);
    EXPECT_GT(board.b, board.r + 10);
    EXPECT_LT(board.r + board.g + board.b, 250);
    const auto slot = shot.At(205, 420);
    EXPECT_GT(slot.r, 150);
    EXPECT_GT(slot.g, 120);
    EXPECT_LT(slot.b, 90);
}

}  // namespace
