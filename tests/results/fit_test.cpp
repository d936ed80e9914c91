// What the player reads after a play and on the bonus screens: every label draws all of its
// lines, the line under the result title stays clear of the raised continue button, and the
// titles of the bonus screens and the shop stay clear of the coin counter in the top corner, and
// the ladder's line over its prize stays above the prize's head when the camera has come close.
#include "engine/anim/animator.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/meta/lucky_ladder.h"
#include "game/ui/in_game_ui.h"
#include "result_fixture.h"
#include "tests/support/ui_fit.h"

namespace striker {
namespace {

// An empty list gives an empty string, so comparing with "" checks that no label is at fault and,
// on failure, prints the ones that are.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& s : items)
        out += s + "\n";
    return out;
}

// Null means either that the path leads nowhere or that the object has no text; callers must check
// before use.
eng::Text* label(const char* path) {
    eng::GameObject* go = eng::World::instance().find(path);
    return go ? go->getComponent<eng::Text>() : nullptr;
}

TEST_F(ResultTest, ResultLinesStayWholeAndClearOfTheContinueButton) {
    struct Case {
        const char* name;
        bool tutorialPassed;
        int match, gamesUntilBigGame;
        const char* line;  // the line under the title
    };
    for (const Case c : {Case{"tutorial passed", false, 1, 0, "matchX"},
                         Case{"goal in a big game", true, 3, 3, "description"}}) {
        SCOPED_TRACE(c.name);
        // GoogleTest also runs SetUp and TearDown around the whole body, so both must bear running
        // twice in a row. When an assertion leaves the loop early, that outer TearDown does the
        // cleaning up.
        SetUp();
        SaveData s;
        s.tutorialPassed = c.tutorialPassed;
        s.match = c.match;
        s.gamesPlayedUntilBigGame = c.gamesUntilBigGame;
        load(s);
        // The tutorial case scores its match's full target, the big game a single goal, which
        // leaves that match open. The line under the title differs accordingly.
        end(Phase::Goal, c.tutorialPassed ? 1 : Var::GetGoalTarget(c.match));
        ASSERT_TRUE(waitFor("GameOverScreen"));
        frames(seconds(1.0f));
        GameOverScreen* screen = result();
        ASSERT_TRUE(screen && shown(screen->continueButton));
        // One side is made a std::string because == on two C strings would compare addresses, not
        // letters.
        eng::Text* line =
            c.line == std::string("matchX") ? screen->matchX.get() : screen->description.get();
        // The conditional keeps a missing line from being dereferenced just to ask whether it is
        // shown.
        ASSERT_TRUE(shown(line ? &line->gameObject() : nullptr));
        EXPECT_FALSE(uifit::overlap(uifit::ink(*line), uifit::windowRect(*screen->continueButton)))
            << line->text;
        EXPECT_EQ(joined(uifit::labelsMissingLines(screen->gameObject())), "");
        TearDown();
    }
}

TEST_F(ResultTest, TheExtraTimeOfferShowsItsWholeReward) {
    // The offer depends on an advertisement being available, so this is configured before the game
    // loads.
    LocalService::instance().configure({"", AdsMode::Grant});
    SaveData s;
    s.tutorialPassed = true;
    s.match = 3;
    s.gamesPlayedUntilBigGame = 3;
    load(s);
    // The offer follows a big game lost on the clock, so the time is emptied before the play ends.
    GameLogic::GameTime = 0.0f;
    end(Phase::OutOfBounds, 0);
    ASSERT_TRUE(waitFor("ExtraTimeScreen"));
    frames(seconds(0.5f));
    eng::Text* reward = label("GameUI/ExtraTimeScreen/timer/rewardTime");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->text, "+30 SEC");
    EXPECT_EQ(
        joined(uifit::labelsMissingLines(MenuScreen::GetByName("ExtraTimeScreen")->gameObject())),
        "");
}

TEST_F(ResultTest, BonusScreenAndShopTitlesStayClearOfTheCoinCounter) {
    SaveData s;
    s.tutorialPassed = true;
    s.match = 9;
    s.gamesPlayedUntilBigGame = 99;  // a big game, for the lucky ladder
    GameLogic* logic = load(s);
    ASSERT_TRUE(logic && logic->bigGame);
    GameUI* ui = The::GameUI.get();
    InGameUI* display = ui->screens.inGameUI.get();
    ASSERT_TRUE(display);
    // An assertion that fails in here leaves only the lambda, not the test, so the screens after
    // it are still checked.
    auto clearOfCounter = [&](const char* screen, const char* title) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(waitFor(screen, 12.0f));
        frames(seconds(0.5f));
        display->SetCurrency();  // the counter a prize or a purchase counts into
        // Gives the changed counter a frame to update before its rectangle is measured.
        frames(1);
        eng::Text* t = label(title);
        ASSERT_TRUE(t && t->gameObject().activeInHierarchy());
        // A title without text could pass the overlap check with nothing drawn.
        ASSERT_FALSE(t->text.empty());
        EXPECT_FALSE(uifit::overlap(uifit::ink(*t), uifit::windowRect(*display->currencyObject)))
            << t->text;
        EXPECT_EQ(joined(uifit::labelsMissingLines(MenuScreen::GetByName(screen)->gameObject())),
                  "");
    };

    ui->SwitchScreens(ui->screens.shopController.get(), true);
    clearOfCounter("ShopController", "GameUI/ShopController/title");

    // No won match leads here, so the steps are made by hand: the calculation and the flag come
    // first, then the call whose screen is awaited below.
    logic->CalculatePrizeKick();
    logic->prizeKickPlayable = true;
    logic->PrizeKick();
    clearOfCounter("PrizeKickScreen", "GameUI/PrizeKickScreen/title");

    logic->LuckyLadder(0);
    clearOfCounter("LuckyTowerScreen", "GameUI/LuckyTowerScreen/miniGameTitle");
}

// Both window shapes are tried, upright and wide, each with a freshly loaded game. The lower edge
// of the line's text is held against the highest point of the prize, both in window coordinates.
TEST_F(ResultTest, TheLadderLineOverThePrizeStaysAboveItsHeadUpClose) {
    for (const glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540)}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        SetUp();
        // Set before loading, so the scene starts out at this window size.
        eng::Input::setScreenSize(window);
        SaveData s;
        s.tutorialPassed = true;
        s.match = 9;
        s.gamesPlayedUntilBigGame = 99;
        GameLogic* logic = load(s);
        ASSERT_TRUE(logic && logic->bigGame);
        logic->LuckyLadder(0);
        ASSERT_TRUE(waitFor("LuckyTowerScreen", 12.0f));
        auto* screen = dynamic_cast<LuckyTowerScreen*>(MenuScreen::GetByName("LuckyTowerScreen"));
        ASSERT_TRUE(screen && screen->ladderController &&
                    screen->ladderController->characterAnimator);
        frames(seconds(1.0f));
        // The closest view: the camera's last step in.
        screen->ladderController->OpenNextRow(3, false);
        // The camera needs time to move in; measured at once, the head would still be seen from
        // further away.
        frames(seconds(1.5f));
        eng::Text* line = label("GameUI/LuckyTowerScreen/winOutfit");
        eng::Text* title = label("GameUI/LuckyTowerScreen/miniGameTitle");
        ASSERT_TRUE(line && shown(&line->gameObject()) && title);
        eng::Camera* camera = eng::Camera::main();
        ASSERT_TRUE(camera);
        // Starts far below any window, so the first renderer replaces it. Were there no renderers,
        // it would stay negative and fail the assertion after the loop instead of passing as a
        // very low head.
        float head = -1e9f;  // the highest point of the prize on the window
        for (eng::MeshRenderer* r : screen->ladderController->characterAnimator->gameObject()
                                        .getComponentsInChildren<eng::MeshRenderer>()) {
            // Each renderer counts with the top centre of its bounds and the highest wins: tops at
            // 400, 520 and 480 give a head of 520.
            const eng::Bounds b = r->bounds();
            head =
                std::max(head, camera->worldToScreenPoint({b.center.x, b.max().y, b.center.z}).y);
        }
        ASSERT_GT(head, 0.0f);
        const eng::UiRect ink = uifit::ink(*line);
        // Window heights grow upwards here. With the head at 520, a line whose lower edge is at
        // 530 passes and one at 520 fails, as touching is not enough.
        EXPECT_GT(ink.y, head) << "line bottom " << ink.y << ", head " << head;
        EXPECT_FALSE(uifit::overlap(ink, uifit::ink(*title)));
        TearDown();
    }
}

}  // namespace
}  // namespace striker
