// The main menu's forms, the rating stars, the sound switch and the debug entries at their
// limits, on the real game scene.
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/services/localization.h"
#include "game/ui/debug_menu.h"
#include "game/ui/main_menu.h"
#include "game/ui/rate_us_screen.h"
#include "game/ui/setting_controller.h"
#include "game/ui/star_controller.h"
#include "game/util/prefs.h"
#include "screen_fixture.h"

namespace striker {
namespace {

// Loads the game scene from hand-built saves, drives its menus through simulated clicks or direct
// calls, and checks what they show, store and trace. Each test goes through loadGame, which
// returns the scene's GameUI; the screens are then reached through ui->screens. After a reload the
// pointer has to be taken again from the new return value. Progress, settings and shooting mode
// are static state that outlives one load, so the tests reset it or read it before they compare.
// The two helpers treat a null pointer as not shown.
bool shown(const eng::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}
bool shown(const eng::GameObject* go) {
    return go && go->activeInHierarchy();
}

// The four saves lead to four forms of one menu. The tutorial form hides the shop and settings
// buttons, the big game replaces the level text with a country and flag, and the regular and bonus
// forms differ in the level text alone.
TEST_F(ScreenTest, TheMainMenuTakesTheFormOfTheComingMatch) {
    Localization::instance().setLanguage("en");
    struct Case {
        const char* name;
        SaveData save;
        const char* title;  // levelText, startButtonText or countryName by form
        bool shopAndSettings;
    };
    SaveData tutorial;
    SaveData regular;
    regular.tutorialPassed = true;
    regular.match = 3;
    // The big and bonus saves start from the regular one and change the match number and one
    // counter each, so a wrong form points at those two fields.
    SaveData big = regular;
    big.match = 8;
    big.gamesPlayedUntilBigGame = 99;
    SaveData bonus = regular;
    bonus.match = 6;
    bonus.gamesPlayedUntilBonusLevel = 99;
    for (const Case& c :
         {Case{"tutorial", tutorial, "HOLD TO AIM", false},
          Case{"regular", regular, "MATCH 3", true}, Case{"big", big, "AURELIA", true},
          Case{"bonus", bonus, "BONUS LEVEL 1", true}}) {
        SCOPED_TRACE(c.name);
        // Static members keep their values from one pass of the loop to the next, so they are
        // reset before the load and not after it.
        GameLogic::ResetStatics();
        GameUI* ui = loadGame(c.save);
        MainMenu* menu = ui->screens.mainMenu.get();
        ASSERT_TRUE(menu && menu->open);
        const std::string form = c.name;
        EXPECT_EQ(shown(menu->settingButton.get()), c.shopAndSettings);
        EXPECT_EQ(shown(menu->shopButton.get()), c.shopAndSettings);
        EXPECT_EQ(shown(menu->bigGame.get()), form == "big");
        if (form == "tutorial") {
            EXPECT_EQ(menu->startButtonText->text, c.title);
            EXPECT_FALSE(shown(menu->levelText.get()));
        } else if (form == "big") {
            EXPECT_EQ(menu->countryName->text, c.title);
            // A flag without a sprite compares as an empty name, which fails the check instead of
            // dereferencing null.
            EXPECT_EQ(menu->flag->sprite ? menu->flag->sprite->name : "", "FlagAurelia");
            EXPECT_EQ(menu->startButtonText->text, "TAP TO START");
            EXPECT_FALSE(shown(menu->levelText.get()));
        } else {
            EXPECT_EQ(menu->levelText->text, c.title);
            EXPECT_TRUE(shown(menu->levelText.get()));
        }
    }
}

TEST_F(ScreenTest, FourStarsOrMoreSendThePlayerToTheStorePage) {
    struct Case {
        int star;  // 0-based star pressed
        bool store;
    };
    // The pressed index is 0-based and starCount is 1-based: index 2 gives 3 stars and no store
    // page, index 3 gives 4 stars and opens it.
    for (const Case c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(c.star);
        GameUI* ui = loadGame();
        RateUsScreen* rate = ui->screens.rateUs.get();
        ui->SwitchScreens(rate, true);
        ASSERT_TRUE(rate->open);
        // A changed mind: the first press is replaced by the second.
        ASSERT_TRUE(eng::ui::click("RateUsScreen/stars/0"));
        ASSERT_TRUE(eng::ui::click("RateUsScreen/stars/" + std::to_string(c.star)));
        EXPECT_EQ(rate->starCount, c.star + 1);
        const auto* row = rate->gameObject().getComponentInChildren<StarController>();
        ASSERT_TRUE(row);
        // Sprites are compared by pointer. With star 3 pressed, stars 0 to 2 are full, star 3 has
        // the pressed sprite and star 4 is empty.
        for (int i = 0; i < 5; ++i) {
            const eng::Sprite* s = row->stars[i]->myImage->sprite;
            EXPECT_EQ(s, i < c.star    ? row->fullStar
                         : i == c.star ? row->pressedStar
                                       : row->emptyStar)
                << i;
        }
        ASSERT_TRUE(eng::ui::click("RateUsScreen/rateUsButton"));
        EXPECT_FALSE(rate->open);
        // The count is exact, so a low rating must trace no address at all and a high one must not
        // open the page twice.
        const auto urls = trace("url");
        ASSERT_EQ(urls.size(), c.store ? 1u : 0u);
        if (c.store) {
            const std::string address = urls[0]["address"];
            EXPECT_NE(address.find("com.slingshot.striker"), std::string::npos);
        }
        // The trace starts afresh for the next case. Without it the last case would count the
        // address opened by the case before it and find two.
        ASSERT_TRUE(eng::trace::open((dir / "trace.jsonl").string()));
    }
}

TEST_F(ScreenTest, TheSoundSwitchStoresBothFlagsAndShowsOffWhenEitherIsOff) {
    SaveData played;
    played.tutorialPassed = true;
    GameUI* ui = loadGame(played);
    SettingController* settings = ui->screens.settings.get();
    ui->SwitchScreens(settings, true);
    // The press below is a toggle, so the test needs the switch to be on beforehand.
    ASSERT_TRUE(settings->soundToggle->isOn);
    ASSERT_TRUE(eng::ui::click("SettingController/soundToggle"));
    EXPECT_FALSE(Prefs::soundEnabled);
    EXPECT_FALSE(Prefs::audioEnabled);
    auto& store = eng::SettingsStore::instance();
    // Loading again makes the checks read what was written to storage, not values left in memory.
    // The fallback of 1 means a key that was never stored fails as well.
    store.load();
    EXPECT_EQ(store.get("SoundEnabled", 1), 0);
    EXPECT_EQ(store.get("AudioEnabled", 1), 0);
    // Only the master switch off: the toggle still shows off after a reload.
    store.set("SoundEnabled", 1);
    store.set("AudioEnabled", 0);
    store.save();
    ui = loadGame(played);
    EXPECT_FALSE(ui->screens.settings->soundToggle->isOn);
    // The music toggle stays on although the master flag is off, so the two toggles do not mirror
    // each other.
    EXPECT_TRUE(ui->screens.settings->musicToggle->isOn);
}

TEST_F(ScreenTest, DebugEntriesStopAtTheirLimits) {
    SaveData first;
    first.match = 1;
    first.passedLevels = 3;
    GameUI* ui = loadGame(first);
    DebugMenu* debug = ui->screens.debugMenu.get();
    ASSERT_TRUE(debug);
    // At match 1 the match number has nowhere lower to go, while the count of passed levels still
    // drops from 3 to 2.
    debug->PreviousLevel();
    frames(1);  // the entry reloads through the loading scene
    EXPECT_EQ(Var::saveData.match, 1);
    EXPECT_EQ(Var::saveData.passedLevels, 2);

    SaveData regular;
    regular.tutorialPassed = true;
    regular.match = 3;
    ui = loadGame(regular);
    // The jump must start from an ordinary match, otherwise the checks below could pass without
    // it.
    ASSERT_FALSE(The::GameLogic->bigGame);
    ui->screens.debugMenu->NextBigGame();
    frames(1);
    EXPECT_EQ(Var::saveData.bigGame, 0);  // the next match becomes the first big game
    EXPECT_EQ(Var::saveData.match, 7);
    EXPECT_EQ(Var::saveData.gamesPlayedUntilBigGame, GameLogic::bigGameFrequency.at(0));

    const int coins = Var::saveData.coins;
    // The save left by the jump is loaded again, and ui is replaced with the new scene's object
    // before its debug menu is used. Coins were noted before this, and two presses add 1000 each.
    ui = loadGame(Var::saveData);
    ui->screens.debugMenu->AddCash();
    ui->screens.debugMenu->AddCash();
    EXPECT_EQ(Var::saveData.coins, coins + 2000);
    // The mode is static and may start either way, so the old value is kept and its opposite
    // expected. The label names the new mode: starting from on, it must read off.
    const bool arc = GameLogic::arcShooting;
    ui->screens.debugMenu->ToggleArcingShot();
    EXPECT_EQ(GameLogic::arcShooting, !arc);
    EXPECT_EQ(ui->screens.debugMenu->arcingShotText->text,
              arc ? "Arcing shot: off" : "Arcing shot: on");
}

}  // namespace
}  // namespace striker
