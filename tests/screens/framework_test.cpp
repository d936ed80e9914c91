// The screen framework on the real game scene: switching, closing and reopening, the coin award
// and the one-press rule of buttons.
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/save_data.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/main_menu.h"
#include "game/ui/setting_controller.h"
#include "screen_fixture.h"
#include "tests/support/ui_fit.h"

namespace striker {
namespace {

int countScreenEvents(const std::vector<nlohmann::json>& events, const std::string& how,
                      const std::string& name) {
    int n = 0;
    for (const auto& e : events)
        n += e.contains(how) && e[how] == name;
    return n;
}

TEST_F(ScreenTest, SwitchingToTheCurrentScreenOpensAndWaitsForNothing) {
    GameUI* ui = loadGame();
    ASSERT_TRUE(ui);
    MainMenu* menu = ui->screens.mainMenu.get();
    ASSERT_TRUE(menu && menu->open);
    ui->SwitchScreens(menu, false);
    frames(seconds(1.0f));
    EXPECT_TRUE(menu->open);
    EXPECT_EQ(MenuScreen::currentMenu.get(), menu);
    const auto events = trace("screen");
    EXPECT_EQ(countScreenEvents(events, "open", "MainMenu"), 1);
    EXPECT_EQ(countScreenEvents(events, "close", "MainMenu"), 0);
}

TEST_F(ScreenTest, SwitchingClosesThenOpensAnimatedOrInTheSameFrame) {
    GameUI* ui = loadGame();
    ASSERT_TRUE(ui);
    MainMenu* menu = ui->screens.mainMenu.get();
    SettingController* settings = ui->screens.settings.get();
    ASSERT_TRUE(menu && settings);

    // Animated: the menu plays its close clip, the settings open after it.
    ui->SwitchScreens(settings, false);
    EXPECT_FALSE(menu->open);
    EXPECT_TRUE(menu->gameObject().activeSelf());  // still closing
    EXPECT_FALSE(settings->open);
    frames(seconds(menu->CloseClipLength()));
    EXPECT_TRUE(settings->open);
    EXPECT_EQ(MenuScreen::currentMenu.get(), settings);
    frames(seconds(0.3f));
    EXPECT_FALSE(menu->gameObject().activeSelf());

    // Instant: both happen at once, without animation.
    ui->SwitchScreens(menu, true);
    EXPECT_TRUE(menu->open);
    EXPECT_FALSE(settings->open);
    EXPECT_FALSE(settings->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 1.0f);
}

TEST_F(ScreenTest, ReopeningDuringTheCloseKeepsThePanel) {
    GameUI* ui = loadGame();
    MainMenu* menu = ui->screens.mainMenu.get();
    ASSERT_TRUE(menu);
    menu->Close(true);
    frames(5);  // well inside the 0.24 s close
    ASSERT_TRUE(menu->gameObject().activeSelf());
    menu->Open(true, true);
    frames(seconds(0.5f));
    EXPECT_TRUE(menu->open);
    EXPECT_TRUE(menu->gameObject().activeSelf());
    // A name no screen has is logged and opens nothing.
    EXPECT_EQ(MenuScreen::Open(std::string("NoSuchScreen"), true), nullptr);
}

TEST_F(ScreenTest, ACoinAwardIsSavedAtOnceAndTheCounterCatchesUp) {
    SaveData start;
    start.coins = 10;
    GameUI* ui = loadGame(start);
    InGameUI* display = ui->screens.inGameUI.get();
    ASSERT_TRUE(display);
    trace("save");  // saves of the scene start are not the award's
    ASSERT_TRUE(eng::trace::open((dir / "award.jsonl").string()));

    ui->PlayCoinAnimation(35, {270.0f, 480.0f, 0.0f}, false);
    EXPECT_EQ(Var::saveData.coins, 45);
    EXPECT_EQ(ui->coinsInFlight(), 35);
    EXPECT_EQ(display->currencyText->text, "10");
    frames(seconds(0.9f));
    EXPECT_EQ(display->currencyText->text, "10");  // nothing has landed yet
    frames(seconds(0.2f));
    const int shown = std::stoi(display->currencyText->text);
    EXPECT_GE(shown, 25);  // the 15 that do not fly, and the first arrivals
    EXPECT_LT(shown, 45);
    frames(seconds(1.0f));
    EXPECT_EQ(display->currencyText->text, "45");
    EXPECT_EQ(ui->coinsInFlight(), 0);
    EXPECT_EQ(Var::saveData.coins, 45);
    eng::trace::close();
    EXPECT_EQ(traceEvents(dir / "award.jsonl", "save").size(), 1u);
}

TEST_F(ScreenTest, APressedButtonWaitsForItsScreenToOpenAgain) {
    SaveData played;
    played.tutorialPassed = true;
    played.match = 3;
    GameUI* ui = loadGame(played);
    MainMenu* menu = ui->screens.mainMenu.get();
    eng::Button* settingsButton = menu->settingButton.get();
    ASSERT_TRUE(settingsButton);
    // Two taps in one frame run the operation once.
    EXPECT_TRUE(eng::ui::click("MainMenu/settingButton"));
    EXPECT_FALSE(eng::ui::click("MainMenu/settingButton"));
    EXPECT_FALSE(settingsButton->interactable);
    frames(seconds(0.5f));
    ASSERT_TRUE(ui->screens.settings->open);
    EXPECT_TRUE(eng::ui::click("SettingController/closeButton"));
    frames(seconds(0.5f));
    ASSERT_TRUE(menu->open);
    EXPECT_TRUE(settingsButton->interactable);
    EXPECT_EQ(countScreenEvents(trace("screen"), "open", "SettingController"), 1);
}

}  // namespace
}  // namespace striker

namespace striker {
namespace {

TEST_F(ScreenTest, TheCanvasKeepsTheWholeReferenceRectangleInAnyWindowShape) {
    GameUI* ui = loadGame();
    ASSERT_TRUE(ui && ui->canvas);
    const glm::vec2 reference = ui->canvas->referenceResolution;
    for (const glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540),
                                    glm::ivec2(540, 1200), glm::ivec2(1200, 1200)}) {
        SCOPED_TRACE(testing::Message() << window.x << "x" << window.y);
        eng::Input::setScreenSize(window);
        frames(2);
        const glm::vec2 size = ui->canvas->size();
        EXPECT_GE(size.x + 0.5f, reference.x);
        EXPECT_GE(size.y + 0.5f, reference.y);
        // One side matches the reference exactly: nothing is smaller than it was made.
        EXPECT_TRUE(std::abs(size.x - reference.x) < 0.5f || std::abs(size.y - reference.y) < 0.5f);
    }
    eng::Input::setScreenSize({540, 960});
}

// In a window wider or taller than a phone's, the loading screen and the main menu keep every
// label whole on the window.
TEST_F(ScreenTest, LoadingScreenAndMenuLabelsStayOnWideAndTallWindows) {
    for (const glm::ivec2 size : {glm::ivec2(960, 540), glm::ivec2(540, 1170)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        eng::Input::setScreenSize(size);
        const eng::UiRect window{0.0f, 0.0f, static_cast<float>(size.x),
                                 static_cast<float>(size.y)};
        for (const char* scene : {"Loading", "Game"}) {
            SCOPED_TRACE(scene);
            ASSERT_TRUE(eng::SceneManager::instance().loadNow(scene));
            frames(3);
            int labels = 0;
            for (eng::Text* label : eng::World::instance().findObjectsOfType<eng::Text>()) {
                if (label->text.empty() || !label->enabled())
                    continue;
                ++labels;
                EXPECT_TRUE(uifit::inside(uifit::ink(*label), window)) << label->text;
            }
            EXPECT_GT(labels, 0);
        }
    }
    eng::Input::setScreenSize({540, 960});
}

}  // namespace
}  // namespace striker
