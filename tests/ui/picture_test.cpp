// A picture of the UiDemo panel from the real program in a real window, checked with pixel
// rules at the places the headless layout gives for its widgets.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/picture.h"
#include "engine/core/scene_manager.h"
#include "engine/render/texture_library.h"
#include "engine/ui/rect_transform.h"
#include "ui_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

class UiPictureTest : public UiTest {
  protected:
    static void SetUpTestSuite() {
        picture_ = fs::temp_directory_path() / ("ui_demo_" + std::to_string(::getpid()) + ".png");
        failure_ = picture::take("UiDemo", 8, picture_, skip_);
    }
    void SetUp() override {
        UiTest::SetUp();
        if (!skip_.empty())
            GTEST_SKIP() << skip_;
        ASSERT_TRUE(failure_.empty()) << failure_;
        std::string error;
        auto loaded = eng::textures::loadPng(picture_, &error);
        ASSERT_TRUE(loaded) << error;
        image_ = std::move(*loaded);
        ASSERT_TRUE(eng::SceneManager::instance().loadNow("UiDemo"));
        frames(1);
    }
    eng::UiRect rectOf(const char* path) {
        eng::GameObject* go = world.find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->getComponent<eng::RectTransform>()->screenRect() : eng::UiRect{};
    }
    // Pixel at a fraction of a widget's window rectangle (origin bottom-left).
    Rgb at(const eng::UiRect& r, float fx, float fy) {
        const int x = std::clamp(static_cast<int>(r.x + fx * r.width), 0, image_.width - 1);
        const int y = std::clamp(static_cast<int>(r.y + fy * r.height), 0, image_.height - 1);
        const std::uint8_t* p = image_.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static inline fs::path picture_;
    static inline std::string failure_, skip_;
    eng::Texture image_;
};

TEST_F(UiPictureTest, ButtonIsGreenWithAWhiteLabel) {
    const auto button = rectOf("UiCanvas/UiDemo/okButton");
    const Rgb side = at(button, 0.1f, 0.5f);
    EXPECT_GT(side.g, side.r + 60);
    EXPECT_GT(side.g, side.b + 60);
    int white = 0;
    for (float fx = 0.3f; fx <= 0.7f; fx += 0.01f) {
        const Rgb c = at(button, fx, 0.5f);
        white += c.r > 220 && c.g > 220 && c.b > 220;
    }
    EXPECT_GT(white, 5) << "no label strokes across the button";
}

TEST_F(UiPictureTest, HalfFilledBarIsGoldOnTheLeftOnly) {
    const auto bar = rectOf("UiCanvas/UiDemo/progress");
    for (float fx : {0.1f, 0.25f, 0.45f}) {
        const Rgb c = at(bar, fx, 0.5f);
        EXPECT_GT(c.r, 200) << fx;
        EXPECT_GT(c.g, 150) << fx;
        EXPECT_LT(c.b, 90) << fx;
    }
    for (float fx : {0.55f, 0.75f, 0.9f}) {
        const Rgb c = at(bar, fx, 0.5f);
        EXPECT_LT(c.r + c.g + c.b, 3 * 50) << fx;
    }
}

TEST_F(UiPictureTest, ToggleShowsItsCheckMark) {
    const auto toggle = rectOf("UiCanvas/UiDemo/soundToggle");
    const Rgb check = at(toggle, 0.5f, 0.5f);
    EXPECT_GT(check.b, 150);
    EXPECT_LT(check.r, 90);
    const Rgb frame = at(toggle, 0.5f, 0.08f);
    EXPECT_GT(frame.r + frame.g + frame.b, 3 * 220);
}

TEST_F(UiPictureTest, TitleIsYellowWithADarkOutline) {
    const auto title = rectOf("UiCanvas/UiDemo/title");
    int yellow = 0, dark = 0;
    for (float fy = 0.2f; fy <= 0.8f; fy += 0.02f) {
        for (float fx = 0.05f; fx <= 0.95f; fx += 0.01f) {
            const Rgb c = at(title, fx, fy);
            yellow += c.r > 200 && c.g > 170 && c.b < 90;
            dark += c.r < 25 && c.g < 25 && c.b < 25;
        }
    }
    EXPECT_GT(yellow, 60);
    EXPECT_GT(dark, 60);  // the outline around the strokes, darker than the panel
}

}  // namespace
