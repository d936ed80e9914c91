// The goalkeeper: when it dives (by ball speed, height and match), where, and that it gets up.
#include <glm/geometric.hpp>

#include "chars_fixture.h"

namespace striker {
namespace {

class KeeperTest : public CharsTest {
  protected:
    // The match number lives in static save data, so it is written before the spawn and the keeper
    // is created with this case's value already in place.
    GoalieControl* keeper(int match) {
        Var::saveData.match = match;
        auto* k = spawn<GoalieControl>("Goalie", {0, 0, 0});
        k->SetStats(3, 0, 4, 0);
        return k;
    }
    // A shot from `distance` in front of the keeper at `height`, heading for a goal side.
    BallController* shot(float distance, float height, float speed, float sideways = 0.0f) {
        // The keeper stands at the origin, so a ball at negative z with positive z speed flies
        // straight at it. The sideways offset moves only the starting x.
        return makeBall({sideways, height, -distance}, {0, 0, speed});
    }
};

TEST_F(KeeperTest, TheDiveWindowAlongTheFieldFollowsBallSpeedAndHeight) {
    struct Case {
        float speed;
        float height;
        float window;
    };
    // The window is 10 units at speeds 3 and 30 alike, 7 at speed 14 and 6 at speed 8. At speed
    // 14, raising the ball from 0.3 to 1.2 widens it from 7 to 7.8.
    for (const Case c : {Case{3, 0.3f, 10}, Case{30, 0.3f, 10}, Case{14, 0.3f, 7},
                         Case{14, 1.2f, 7.8f}, Case{8, 0.3f, 6}}) {
        // Each window is probed just inside and just outside its edge. For the 7.8 case a ball at
        // 7.75 must draw a dive and one at 7.85 must not.
        for (const float margin : {-0.05f, 0.05f}) {
            SCOPED_TRACE(std::to_string(c.speed) + " at " + std::to_string(c.height) + " margin " +
                         std::to_string(margin));
            GoalieControl* k = keeper(40);
            makeGoalSide(c.height > 1.0f ? "TopGoalieSide" : "RightGoalieSide", 11, 2);
            BallController* ball = shot(c.window + margin, c.height, c.speed);
            logic->GamePhase = Phase::UI;
            frames(1);
            // At 14 units a second a ball covers about 0.23 units in one 1/60 s frame, far more
            // than the 0.05 margin. It is therefore put back at the exact distance after the frame
            // and before the check.
            ball->transform().setPosition({0, c.height, -(c.window + margin)});
            // The frame just run may have changed the state, so Move is set by hand to give each
            // check the same starting point.
            k->currentState = BaseControl::State::Move;
            k->CheckForDive(12);
            EXPECT_EQ(k->currentState == BaseControl::State::Dive, margin < 0);
            // The loop spawns a new set of objects on each pass. The old ones are switched off so
            // they take no part in the next case, and a search by name then finds the new goal
            // side, not an earlier one.
            ball->gameObject().setActive(false);
            k->gameObject().setActive(false);
            world.find(c.height > 1.0f ? "TopGoalieSide" : "RightGoalieSide")->setActive(false);
        }
    }
}

TEST_F(KeeperTest, JumpLevelsSideAndHeightPickTheDive) {
    struct Case {
        int match;
        const char* side;
        float height;
        const char* pose;  // nullptr: no dive
    };
    // Match 10 draws no dive at a low ball, while match 20 allows the side dives but not the top
    // one. At match 40 the top side gives a catch at 1.2 but nothing at 0.8, and the right side
    // gives nothing at 1.6, so the height has to suit the side.
    for (const Case c :
         {Case{10, "RightGoalieSide", 0.3f, nullptr},
          Case{20, "RightGoalieSide", 0.3f, "DiveRight"},
          Case{20, "LeftGoalieSide", 0.3f, "DiveLeft"}, Case{20, "TopGoalieSide", 1.2f, nullptr},
          Case{40, "TopGoalieSide", 1.2f, "Catch"}, Case{40, "RightGoalieSide", 1.6f, nullptr},
          Case{40, "TopGoalieSide", 0.8f, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.match) + " " + c.side + " " + std::to_string(c.height));
        GoalieControl* k = keeper(c.match);
        eng::GameObject* side = makeGoalSide(c.side, 17, 2);
        // Five units is closer than the smallest window in the test above, 6, so distance should
        // not be what holds a dive back here.
        BallController* ball = shot(5, c.height, 12);
        logic->GamePhase = Phase::UI;
        frames(1);
        k->currentState = BaseControl::State::Move;
        k->CheckForDive(12);
        // The state changes inside CheckForDive and can be read at once. The pose is read three
        // frames later, because the animator needs frames to act on its trigger.
        EXPECT_EQ(k->currentState == BaseControl::State::Dive, c.pose != nullptr);
        frames(3);
        if (c.pose) {
            EXPECT_EQ(k->animator->currentStateName(), c.pose);
        }
        ball->gameObject().setActive(false);
        k->gameObject().setActive(false);
        side->setActive(false);
    }
}

TEST_F(KeeperTest, ABallWithoutHorizontalSpeedDrawsNoDive) {
    GoalieControl* k = keeper(40);
    makeGoalSide("RightGoalieSide", 11, 2);
    // The speed is purely vertical, which leaves no ground speed to derive a window or a direction
    // from. Distance, height and match would otherwise allow a dive, so staying in Move is down to
    // the speed.
    makeBall({0, 0.3f, -3}, {0, 8, 0});
    logic->GamePhase = Phase::UI;
    frames(1);
    k->currentState = BaseControl::State::Move;
    k->CheckForDive(12);
    EXPECT_EQ(k->currentState, BaseControl::State::Move);
}

TEST_F(KeeperTest, ADiveLeavesTheRootWhereTheBodyLandedAndTheKeeperGoesBackToWork) {
    GoalieControl* k = keeper(40);
    makeGoalSide("LeftGoalieSide", 11, 2);
    // A resting ball 30 units away is far beyond the widest window, so the only dive in this test
    // is the one started by hand below.
    makeBall({0, 0.3f, -30}, {0, 0, 0});
    logic->GamePhase = Phase::UI;
    frames(1);
    // Half a turn points the keeper down the field towards negative z, which puts its left hand on
    // the positive x side.
    k->transform().setEulerAngles({0, 180, 0});
    k->currentState = BaseControl::State::Dive;
    k->SetTriggerDiveLeft();
    frames(2);
    EXPECT_TRUE(k->headCollider->enabled());
    logic->GamePhase = Phase::Roll;
    int back = -1;
    // Nine tenths of 1.1 s is 0.99 s, and 0.2 s on the ground makes 1.19 s, or about 71 frames.
    // The limit of 180 leaves ample room, and back stays at -1 if Move never returns.
    for (int frame = 0; frame < 180 && back < 0; ++frame) {
        frames(1);
        if (k->currentState == BaseControl::State::Move)
            back = frame;
    }
    ASSERT_GE(back, 0);
    // A 1.1 s pose to nine tenths, then 0.2 s on the ground.
    EXPECT_NEAR(back, 72, 6);
    EXPECT_FALSE(k->headCollider->enabled());
    // The left dive carried the body to the keeper's left, which faces down the field: +x.
    EXPECT_GT(at(k).x, 0.5f);
    // Root and body are compared on x to see that the shift went into the root once. If the body
    // also kept its own offset, the two would stand a dive's length apart.
    const glm::vec3 body = k->animatedCharacter->transform().position();
    EXPECT_LT(std::fabs(body.x - at(k).x), 0.6f);
}

TEST_F(KeeperTest, AKeeperWhosePoseNeverPlaysIsBackInMoveWithinTwoSeconds) {
    struct Case {
        const char* what;
        bool noController;
    };
    // Neither case can end the dive by pose progress: at speed 0 the pose never advances, and
    // without a controller there is no pose to read. Only a time limit can bring the keeper back.
    for (const Case c : {Case{"frozen pose", false}, Case{"no controller", true}}) {
        SCOPED_TRACE(c.what);
        GoalieControl* k = keeper(40);
        BallController* ball = makeBall({0, 0.3f, -30});
        logic->GamePhase = Phase::Roll;
        frames(1);
        if (c.noController)
            k->animator->controller = nullptr;
        else
            k->animator->speed = 0.0f;
        k->currentState = BaseControl::State::Dive;
        k->SetTriggerCatch();
        int back = -1;
        for (int frame = 0; frame < 200 && back < 0; ++frame) {
            frames(1);
            if (k->currentState == BaseControl::State::Move)
                back = frame;
        }
        ASSERT_GE(back, 0);
        // Two seconds for the limit, 0.2 s on the ground and three spare frames give 120 + 12 + 3
        // = 135 frames. The loop runs to 200, so a late return shows up as a number and not as -1.
        EXPECT_LE(back, 2.0f * 60 + 0.2f * 60 + 3);
        EXPECT_FALSE(k->headCollider->enabled());
        ball->gameObject().setActive(false);
        k->gameObject().setActive(false);
    }
}

TEST_F(KeeperTest, ATouchIsASaveInFlightAndWhileTheStrikerAims) {
    // In Roll the ball starts 2 units away at speed 10 and arrives after about 12 of the 30
    // frames, leaving the rest for the glide. In Aim it has no speed, so it is placed 0.4 units in
    // front of the keeper to make the touch.
    for (const Phase phase : {Phase::Roll, Phase::Aim}) {
        SCOPED_TRACE(PhaseName(phase));
        GoalieControl* k = keeper(1);
        BallController* ball = makeBall({0, 0.3f, -2}, {0, 0, phase == Phase::Roll ? 10.0f : 0});
        logic->GamePhase = phase;
        if (phase == Phase::Aim)
            ball->transform().setPosition({0, 0.3f, -0.4f});
        frames(30);
        EXPECT_EQ(logic->GamePhase, Phase::Save);
        EXPECT_TRUE(k->haveBall);
        EXPECT_EQ(ball->previousController.get(), k);
        // The ball glides into the keeper's hands.
        const glm::vec3 hands = k->ballStartPosition->transform().position();
        // Only x and z are compared, so a difference in height between ball and hands does not
        // count.
        EXPECT_LT(glm::length(glm::vec2(ball->transform().position().x - hands.x,
                                        ball->transform().position().z - hands.z)),
                  0.2f);
        ball->gameObject().setActive(false);
        k->gameObject().setActive(false);
        // A save leaves the shared phase at Save. The next keeper and ball are created before the
        // loop sets its own phase, so they would otherwise come to life in the old one.
        logic->GamePhase = Phase::Roll;
    }
}

}  // namespace
}  // namespace striker
