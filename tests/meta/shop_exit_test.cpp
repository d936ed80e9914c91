// Leaving the game while a ladder bought in the shop is still starting, run by the program's own
// session in this process so that a save can be made to fail at a chosen moment: the coins the
// ladder took go back before the last save, also when that save retries one that failed.
#include <gtest/gtest.h>

#include <fstream>

#include "app/session.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/save_writer.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "tests/meta/meta_run.h"
#include "tests/support/file_size_limit.h"

namespace {

constexpr int kShop = meta::kMenuFrame + 10;  // the shop is open from here on

TEST(ShopExit, LeavingDuringTheLadderStartAfterAFailedSaveKeepsTheCoins) {
    const striker::SaveData save = meta::OnlyTheLadderLeft(450);
    const scratch::Dir dir("ladder-exit");
    eng::dataFolder::set(dir);
    striker::Var::saveData = save;
    striker::SaveData::Save();
    eng::SaveWriter::instance().flush();
    std::ofstream(dir / "input.jsonl")
        << meta::Click(meta::kMenuFrame, "MainMenu/shopButton") +
               meta::Click(kShop, "ShopController/buyLayout/buyButton");

    app::Options options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dir.string();
    options.input = (dir / "input.jsonl").string();
    app::Session session;
    ASSERT_EQ(session.start(options), 0);
    {
        // The disk is full from the start: the saves of the game scene's load and of the shop
        // fail, the record stays in memory and the end of the run will try again.
        const FileSizeLimit diskFull(64);
        // Left a quarter of a second after the buy, halfway through the ladder's start.
        for (long long frame = 0; frame <= kShop + 15; ++frame)
            ASSERT_TRUE(session.frame(frame));
        eng::SaveWriter::instance().flush();
    }
    ASSERT_TRUE(striker::SaveData::HasUnsavedProgress());
    ASSERT_EQ(striker::Var::saveData.coins, 50) << "paid at once";
    EXPECT_EQ(session.finish(), 0);

    EXPECT_FALSE(striker::SaveData::HasUnsavedProgress()) << "the save at the end landed";
    const striker::SaveData stored = meta::ReadBack(dir);
    EXPECT_EQ(stored.coins, 450) << "the ladder never started, so it was not paid for";
    EXPECT_EQ(stored.unlockedShirts, save.unlockedShirts);
}

}  // namespace
