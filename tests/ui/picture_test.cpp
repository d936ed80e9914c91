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

using picture::Rgb;

// Pairs one screenshot of the running program with the same scene loaded headless in the test
// process. The headless copy supplies widget rectangles, the screenshot supplies the colours, so
// both must lay the scene out at the same window size.
class UiPictureTest : public UiTest {
  protected:
    // Runs once for the suite; the shot is static so that the tests share it.
    static void SetUpTestSuite() { shot_.takeOnce("UiDemo", 8); }
    void SetUp() override {
        UiTest::SetUp();
        if (!shot_.skip.empty())
            GTEST_SKIP() << shot_.skip;
        // A skip reason ends the set-up above as skipped; a shot that is not ready is a real
        // failure. Either way the scene is not loaded.
        ASSERT_TRUE(shot_.ready()) << shot_.failure;
        ASSERT_TRUE(eng::SceneManager::instance().loadNow("UiDemo"));
        // Runs a layout pass so that the rectangles are up to date before a test reads them.
        frames(1);
    }
    // A missing path is reported but doesn't stop the test: the function returns a value, so it
    // can't use ASSERT. The empty rectangle then makes samples land at the window's corner.
    eng::UiRect rectOf(const char* path) {
        eng::GameObject* go = world.find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->getComponent<eng::RectTransform>()->screenRect() : eng::UiRect{};
    }
    // Pixel at a fraction of a widget's window rectangle (origin bottom-left).
    Rgb at(const eng::UiRect& r, float fx, float fy) {
        return shot_.at(r.x + fx * r.width, r.y + fy * r.height);
    }
    static inline picture::Shot shot_;
};

TEST_F(UiPictureTest, ButtonIsGreenWithAWhiteLabel) {
    const auto button = rectOf("UiCanvas/UiDemo/okButton");
    // A tenth in from the left is clear of the centred label, so this reads plain button colour.
    const Rgb side = at(button, 0.1f, 0.5f);
    EXPECT_GT(side.g, side.r + 60);
    EXPECT_GT(side.g, side.b + 60);
    int white = 0;
    // Scans about 40 points along the middle line, since the exact place of a letter stroke
    // depends on the font.
    for (float fx = 0.3f; fx <= 0.7f; fx += 0.01f) {
        const Rgb c = at(button, fx, 0.5f);
        white += c.r > 220 && c.g > 220 && c.b > 220;
    }
    EXPECT_GT(white, 5) << "no label strokes across the button";
}

TEST_F(UiPictureTest, HalfFilledBarIsGoldOnTheLeftOnly) {
    const auto bar = rectOf("UiCanvas/UiDemo/progress");
    // The samples stay clear of the halfway edge, where smoothing could mix the two colours.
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
    // Just above the lower edge, outside the check mark, the near-white frame shows.
    const Rgb frame = at(toggle, 0.5f, 0.08f);
    EXPECT_GT(frame.r + frame.g + frame.b, 3 * 220);
}

TEST_F(UiPictureTest, TitleIsYellowWithADarkOutline) {
    const auto title = rectOf("UiCanvas/UiDemo/title");
    int yellow = 0, dark = 0;
    // Strokes and outline are thin, so a grid of roughly 2800 points is counted instead of testing
    // fixed ones.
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
