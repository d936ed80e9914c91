// The in-game display: stage markers and the arrows to teammates outside the view.
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/levels/level_generator.h"
#include "game/services/tessel_localized_text.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/play_menu.h"
#include "game/ui/score_point.h"
#include "game/util/ui_util.h"
#include "screen_fixture.h"
#include "tests/support/ui_fit.h"

namespace striker {
namespace {

// Checks the in-game display and the play menu by setting game state directly on a loaded scene
// and then calling the method that redraws them. The usual path is a save of match 3, loadGame,
// changes to GameLogic or the level's character list, one refresh call, and a look at the
// resulting objects. State must be in place before the refresh, since the widgets are read right
// after it or a few frames later. Layout tests compare screen rectangles with the window. This
// helper returns an empty name when a marker has no ball or no sprite, so a missing picture shows
// up as a failed comparison.
std::string spriteOf(const ScorePoint* marker) {
    const eng::Image* ball = marker->ball.get();
    return ball && ball->sprite ? ball->sprite->name : "";
}

TEST_F(ScreenTest, MarkersShowTheScoreOfTheMatch) {
    SaveData played;
    played.tutorialPassed = true;
    played.match = 3;
    GameUI* ui = loadGame(played);
    InGameUI* display = ui->screens.inGameUI.get();
    GameLogic* logic = The::GameLogic.get();
    ASSERT_TRUE(display && logic);
    const int target = Var::GetGoalTarget(played.match);
    // With a target of at least 2, a score of 1 leaves both a scored and an open marker to look
    // at.
    ASSERT_GE(target, 2);
    struct Case {
        bool bonus;
        int score;
        const char* scored;
        const char* open;
    };
    // The score goes from 1 back to 0 on the same scene, so the second case also proves that a
    // golden ball turns gray again. The bonus case swaps balls for targets.
    for (const Case c :
         {Case{false, 1, "goldenBall", "grayBall"}, Case{false, 0, "goldenBall", "grayBall"},
          Case{true, 1, "goldenTarget", "grayTarget"}}) {
        SCOPED_TRACE(c.bonus ? "bonus" : "regular");
        logic->isBonusLevel = c.bonus;
        GameLogic::score = c.score;
        // Lines are switched off first, so a fill found below comes from this case and is not left
        // from the one before.
        for (auto& m : display->scorePoint)
            m->SetLine(false);
        logic->SetScoreText(!c.bonus);
        for (std::size_t i = 0; i < display->scorePoint.size(); ++i) {
            const ScorePoint* marker = display->scorePoint[i].get();
            const int index = static_cast<int>(i);
            // Markers beyond the target are inactive, and their sprites and lines are not looked
            // at.
            EXPECT_EQ(marker->gameObject().activeSelf(), index < target) << i;
            if (index >= target)
                continue;
            EXPECT_EQ(spriteOf(marker), index < c.score ? c.scored : c.open) << i;
            // The row ends at the last goal: no connector leads out of it.
            if (marker->whiteLine) {
                // For a target of 3, markers 0 and 1 keep their connector and marker 2 has none.
                EXPECT_EQ(marker->whiteLine->gameObject().activeSelf(), index + 1 < target) << i;
            }
            if (marker->line) {
                // A regular level fills the line of each scored marker. A bonus level leaves the
                // lines empty even where the target is golden.
                const float fill = !c.bonus && index < c.score ? 1.0f : 0.0f;
                EXPECT_EQ(marker->line->fillAmount, fill) << i;
            }
        }
    }
    // A remote level with more stages than markers scores without reading past the row.
    logic->isBonusLevel = false;
    display->ShowScoreParticle(static_cast<int>(display->scorePoint.size()) + 3);
    // There is nothing to compare after these two calls; the test passes when an index past the
    // end and a negative one both return normally.
    display->ShowScoreParticle(-1);
    // Distances are rounded to the nearest metre, not cut: 12.6 becomes 13 and 0.4 becomes 0.
    EXPECT_EQ(InGameUI::DistanceText(12.6f), "13 m");
    EXPECT_EQ(InGameUI::DistanceText(0.4f), "0 m");
}

// The marker row belongs to the band at the top of the display, above the play: in its top slot
// when there is no big-game score, under the score in a big game, on a tall window as on a short.
TEST_F(ScreenTest, TheMarkerRowStaysInTheBandAtTheTopOfTheDisplay) {
    // The window size is shared by the whole test program, so it is put back at the end for the
    // tests that follow.
    const glm::ivec2 kept = eng::Input::screenSize();
    for (const glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(540, 1170)}) {
        for (const bool big : {false, true}) {
            SCOPED_TRACE(std::to_string(window.y) + (big ? " big game" : " regular"));
            // The size is set before the scene loads, so the display is built for this window.
            eng::Input::setScreenSize(window);
            SaveData played;
            played.tutorialPassed = true;
            played.match = 3;
            GameUI* ui = loadGame(played);
            InGameUI* display = ui->screens.inGameUI.get();
            GameLogic* logic = The::GameLogic.get();
            ASSERT_TRUE(display && logic);
            // The flag has to be set before the switch, because opening the display decides
            // whether the big-game score is shown. The two frames after it let the layout settle
            // before rectangles are read.
            logic->bigGame = big;
            ui->SwitchScreens(display, true);
            frames(2);
            const auto* row = display->simpleScoreObject->getComponent<eng::RectTransform>();
            const auto* score = display->mainScoreObject->getComponent<eng::RectTransform>();
            ASSERT_TRUE(row && score);
            ASSERT_EQ(display->mainScoreObject->activeInHierarchy(), big);
            const eng::UiRect r = row->screenRect();
            // Screen y grows upwards, so the window height is its top edge and max().y is the
            // upper edge of the row. For a height of 960, the 0.05 margin is 48 pixels and the row
            // must stay above 720.
            const float top = static_cast<float>(window.y);
            if (big) {
                // Under the score, close to it.
                EXPECT_LE(r.max().y, score->screenRect().min().y + 1.0f);
                // The lower bound keeps the row from drifting away: its upper edge may lie at most
                // 5% of the window height below the score.
                EXPECT_GT(r.max().y, score->screenRect().min().y - 0.05f * top);
            } else {
                EXPECT_LT(top - r.max().y, 0.05f * top) << "the row hangs below the top band";
            }
            EXPECT_GT(r.min().y, 0.75f * top);
        }
    }
    eng::Input::setScreenSize(kept);
}

TEST_F(ScreenTest, ArrowsPointOnlyToTeammatesOutOfViewUpToThree) {
    SaveData played;
    played.tutorialPassed = true;
    played.match = 3;
    GameUI* ui = loadGame(played);
    InGameUI* display = ui->screens.inGameUI.get();
    LevelGenerator* generator = The::LevelGenerator.get();
    PlayerControl* player = The::PlayerControl.get();
    eng::Camera* camera = eng::Camera::main();
    ASSERT_TRUE(display && generator && player && camera);

    // A holder in the middle of the view and teammates of our own: seen ones beside it, hidden
    // ones far to the side at the holder's depth. The level's own characters stay out of it.
    const glm::vec3 centre = camera->transform().position() + camera->transform().forward() * 20.0f;
    // A teammate is seen when its body is in the camera's view.
    auto mate = [&](const char* name, glm::vec3 at, bool seen) {
        // Each character gets a capsule mesh as its body, and the renderer is assigned before
        // isSeen is asked.
        eng::GameObject* go = eng::World::instance().create(name);
        go->transform().setPosition(at);
        auto* body = go->addComponent<eng::MeshRenderer>();
        body->mesh = eng::meshes::builtin("capsule");
        auto* c = go->addComponent<FriendlyControl>();
        c->renderer = body;
        // The placement is verified here, so a wrong arrow count further down cannot come from a
        // character that landed on the wrong side of the view's edge.
        EXPECT_EQ(c->isSeen(), seen) << name;
        return c;
    };
    struct Case {
        int seen, hidden, arrows;
    };
    // Seen teammates use up places out of three and arrows fill what is left: 2 seen and 2 hidden
    // give 1 arrow, 0 seen and 4 hidden give 3. The holder is in view too but does not count, or
    // the case with 2 seen would give none.
    for (const Case c : {Case{3, 2, 0}, Case{2, 2, 1}, Case{0, 2, 2}, Case{0, 4, 3}}) {
        SCOPED_TRACE(testing::Message() << c.seen << " seen, " << c.hidden << " hidden");
        // Empties the list of the level's own characters on the first pass and of the previous
        // case's on later ones, so the counts are exactly those of the case.
        generator->AIControllers.clear();
        FriendlyControl* holder = mate("holder", centre, true);
        player->selectedBlock = holder;
        generator->AIControllers.emplace_back(holder);
        for (int i = 0; i < c.seen; ++i)
            generator->AIControllers.emplace_back(
                mate("seen", centre + glm::vec3(1.0f + i, 0, 0), true));
        for (int i = 0; i < c.hidden; ++i) {
            // Hidden teammates alternate sides at growing distances: offsets 80, -90, 100 and -110
            // for indices 0 to 3.
            const float side = i % 2 ? -1.0f : 1.0f;
            generator->AIControllers.emplace_back(
                mate("hidden", centre + glm::vec3(side * (80.0f + 10.0f * i), 0, 0), false));
        }
        display->SetIndicators();
        int shown = 0;
        for (int h = 0; h < InGameUI::kIndicatorSlots; ++h) {
            // Unused slots are skipped, since their labels may hold anything.
            if (!display->indicators[h]->activeSelf())
                continue;
            ++shown;
            const std::string label = display->distance[h]->text;
            EXPECT_EQ(label.substr(label.size() - 2), " m");
        }
        EXPECT_EQ(shown, c.arrows);
    }
}

TEST_F(ScreenTest, ThePlayMenuLetsTheOpponentsPlayOnlyWhileTimeIsLeft) {
    SaveData played;
    played.tutorialPassed = true;
    played.match = 3;
    GameUI* ui = loadGame(played);
    PlayMenu* menu = ui->screens.playMenu.get();
    ASSERT_TRUE(menu && menu->title);
    using S = PlayMenu::MatchState;
    struct Case {
        float clock, chance;
        S before, after;
        int goals;
        const char* title;
    };
    // At LAST_SECONDS even a goal chance of 1 brings no goal and the defence counts as successful.
    // With 20 seconds left the same chance scores once. The third case opens from the Start state
    // with chance 0, so the state and the score stay put while the clock still moves on.
    for (const Case c :
         {Case{Var::LAST_SECONDS, 1.0f, S::GameOn, S::GameOn, 0, "successfulDefense"},
          Case{20.0f, 1.0f, S::GameOn, S::EnemyScore, 1, "opponentScored"},
          Case{20.0f, 0.0f, S::Start, S::Start, 0, "start"}}) {
        SCOPED_TRACE(c.title);
        // The menu is closed before the statics are set, so that each case goes through a full
        // opening. Open works from the clock, chance and state it finds, hence they are written
        // first.
        menu->Close(false);
        GameLogic::GameTime = c.clock;
        GameLogic::FinalGoalChance = c.chance;
        GameLogic::enemyScore = 0;
        PlayMenu::state = c.before;
        menu->Open(false, true);
        EXPECT_EQ(PlayMenu::state, c.after);
        EXPECT_EQ(GameLogic::enemyScore, c.goals);
        // A clock at the limit must stay exactly as it was. Above it, opening the menu skips a
        // stretch of time that is checked as a range between MIN_TIME_SKIP and MAX_TIME_SKIP.
        if (c.clock <= Var::LAST_SECONDS) {
            EXPECT_EQ(GameLogic::GameTime, c.clock);
        } else {
            EXPECT_LE(GameLogic::GameTime, c.clock - Var::MIN_TIME_SKIP);
            EXPECT_GE(GameLogic::GameTime, c.clock - Var::MAX_TIME_SKIP);
        }
        EXPECT_EQ(menu->title->text, TesselLocalizedText::GetLocalizedValue(c.title));
        EXPECT_FLOAT_EQ(ui->backgroundFade->alpha, 0.4f);
    }
    // The last case left the state at Start. Continuing changes state and phase at once, while the
    // in-game display becomes the current screen some frames later.
    menu->ContinueGameBtn();
    EXPECT_EQ(PlayMenu::state, S::GameOn);
    EXPECT_EQ(The::GameLogic->GamePhase, Phase::Aim);
    frames(seconds(1.5f));
    EXPECT_EQ(MenuScreen::currentMenu.get(), ui->screens.inGameUI.get());
}

// Pushed into a corner of the view, an arrow and its distance stay whole on the window.
TEST_F(ScreenTest, ArrowsAndTheirDistancesStayOnTheWindowInEveryCorner) {
    SaveData played;
    played.tutorialPassed = true;
    played.match = 3;
    GameUI* ui = loadGame(played);
    InGameUI* display = ui->screens.inGameUI.get();
    ASSERT_TRUE(display && ui->canvasRectTransform && display->indicatorRect);
    // Two measures are in use: canvas units for the clamp and anchored positions, screen
    // rectangles for the final checks.
    const glm::vec2 canvas = ui->canvasRectTransform->size();
    const glm::vec2 size = display->indicatorRect->size();
    const eng::UiRect window = ui->canvasRectTransform->screenRect();
    eng::GameObject* indicator = display->indicators[0].get();
    eng::Image* arrow = display->indicatorImages[0].get();
    eng::Text* label = display->distance[0].get();
    ASSERT_TRUE(indicator && arrow && label);
    // The slot is switched on by hand because no teammate is being tracked here, and the label
    // gets a fixed two-digit distance.
    indicator->setActive(true);
    label->text = "88 m";
    // Positions of 10000 units lie far outside the canvas on both axes, so the clamp has to act in
    // x and y together at each of the four corners.
    for (const glm::vec2 far : {glm::vec2(1e4f, 1e4f), glm::vec2(-1e4f, 1e4f),
                                glm::vec2(1e4f, -1e4f), glm::vec2(-1e4f, -1e4f)}) {
        SCOPED_TRACE(testing::Message() << far.x << ", " << far.y);
        // As the display places them: the arrow towards the edge, the whole clamped inside.
        arrow->rectTransform()->setAnchoredPosition(
            {far.x > 0 ? display->imageOffset : -display->imageOffset, 0.0f});
        indicator->getComponent<eng::RectTransform>()->setAnchoredPosition(
            UI::ClampInside(far, size, canvas));
        EXPECT_TRUE(uifit::inside(arrow->rectTransform()->screenRect(), window));
        EXPECT_TRUE(uifit::inside(uifit::ink(*label), window));
        // Text that lost a line could still lie inside the window, so dropped lines are counted
        // separately.
        EXPECT_EQ(uifit::droppedLines(*label), 0);
    }
}

}  // namespace
}  // namespace striker
