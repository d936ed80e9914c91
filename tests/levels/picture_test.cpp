// Pictures of built levels in a real window: a regular level, a big game and a generated level.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/save_writer.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "tests/support/picture.h"

namespace {

struct LevelShot {
    scratch::Dir dir{"level-shot"};
    std::filesystem::path path;
    std::string failure, skip;
    eng::Texture image;

    explicit LevelShot(const striker::SaveData& save, const std::string& name) {
        path = dir / (name + ".png");
        // The run's data folder holds this progress record.
        const std::filesystem::path data = path.string() + ".data";
        std::filesystem::create_directories(data);
        eng::dataFolder::set(data);
        striker::Var::saveData = save;
        striker::SaveData::Save();
        eng::SaveWriter::instance().flush();  // the program reads the disk
        failure = picture::take("Game", 90, path, skip);
        if (failure.empty() && skip.empty()) {
            if (auto loaded = eng::textures::loadPng(path, &failure))
                image = std::move(*loaded);
        }
    }
    picture::Rgb at(int x, int y) {
        const std::uint8_t* p = image.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
};

striker::SaveData Playing(int match) {
    striker::SaveData save;
    save.tutorialPassed = true;
    save.match = match;
    return save;
}

bool Grass(picture::Rgb c) {
    return c.g > c.r + 30 && c.g > c.b + 30;
}
// The stands' paint: not grass, not sky blue-white, not black.
bool Stand(picture::Rgb c) {
    return !Grass(c) && c.r + c.g + c.b > 90 && c.r + c.g + c.b < 600;
}

TEST(LevelPicture, RegularBigGameAndGeneratedLevels) {
    striker::SaveData big = Playing(5);
    big.gamesPlayedUntilBigGame = 99;
    struct Case {
        const char* name;
        striker::SaveData save;
    };
    for (const Case& c :
         {Case{"regular", Playing(2)}, Case{"big", big}, Case{"generated", Playing(13)}}) {
        SCOPED_TRACE(c.name);
        LevelShot shot(c.save, c.name);
        if (!shot.skip.empty())
            GTEST_SKIP() << shot.skip;
        ASSERT_TRUE(shot.failure.empty()) << shot.failure;
        ASSERT_GT(shot.image.width, 0);
        const int w = shot.image.width, h = shot.image.height;
        // The opening view shows the whole stadium between the menu's title and its buttons:
        // in that band there is pitch, stands on both sides and a crowd in two colours.
        int band = 0, grass = 0, stands = 0, left = 0, right = 0, red = 0, blue = 0;
        for (int y = h * 3 / 10; y < h * 3 / 4; y += 3) {
            for (int x = 0; x < w; x += 3, ++band) {
                const picture::Rgb px = shot.at(x, h - 1 - y);  // rows count from the bottom
                const bool stand = Stand(px);
                grass += Grass(px) ? 1 : 0;
                stands += stand ? 1 : 0;
                left += stand && x < w * 3 / 10 ? 1 : 0;
                right += stand && x > w * 7 / 10 ? 1 : 0;
                red += px.r > 170 && px.g < 90 && px.b < 90 ? 1 : 0;
                blue += px.b > 150 && px.r < 90 && px.g < 150 ? 1 : 0;
            }
        }
        EXPECT_GT(grass, band / 20) << "pitch";
        EXPECT_GT(stands, band / 8) << "stands";
        EXPECT_GT(left, band / 40) << "stands on the left";
        EXPECT_GT(right, band / 40) << "stands on the right";
        // A big game's opponents and their fans wear the big game's kit instead.
        if (std::string(c.name) != "big") {
            EXPECT_GT(red, 20) << "fans and opponents in red";
        }
        EXPECT_GT(blue, 20) << "fans and teammates in blue";
    }
}

}  // namespace
