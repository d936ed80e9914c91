// Steering: a ball on a character's feet, the reach of opponents, the chase without speed.
#include <glm/geometric.hpp>

#include "chars_fixture.h"
#include "engine/core/time.h"

namespace striker {
namespace {

TEST_F(CharsTest, ABallOnACharactersFeetStopsItWithoutNaN) {
    struct Case {
        const char* name;
        Phase phase;
    };
    for (const Case c :
         {Case{"Friendly", Phase::Roll}, Case{"Enemy", Phase::UI}, Case{"Winner", Phase::UI}}) {
        SCOPED_TRACE(c.name);
        BaseControl* ch = spawn(c.name, {3, 0, 4});
        ASSERT_NE(ch, nullptr);
        // Ball and character share one position, so the vector between them has zero length.
        // Normalising it would divide by zero and spread NaN into direction, position and
        // rotation.
        BallController* ball = makeBall({3, 0, 4});
        // The ball is its own kick, so the teammate does not take it.
        ball->previousController = ch;
        ch->SetStats(5, 1, 5, 0);
        logic->GamePhase = c.phase;
        frames(1);
        run(ch);
        const glm::quat facing = ch->transform().rotation();
        frames(30);
        EXPECT_TRUE(finite(at(ch)));
        EXPECT_LT(glm::length(at(ch) - glm::vec3(3, 0, 4)), 1e-4f);
        EXPECT_EQ(ch->direction, glm::vec3(0.0f));
        const glm::quat now = ch->transform().rotation();
        EXPECT_TRUE(std::isfinite(now.w) && std::isfinite(now.y));
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared: close to 1 means the character has not turned.
        EXPECT_NEAR(std::fabs(glm::dot(now, facing)), 1.0f, 1e-5f);
        ch->gameObject().setActive(false);
        ball->gameObject().setActive(false);
    }
}

TEST_F(CharsTest, OpponentsChaseOnlyStrictlyInsideTheirReach) {
    struct Case {
        float distance;
        float increase;
        bool chases;
    };
    // The reach is the third stat, 5, plus the increase, and the distance must be strictly below
    // it. With an increase of 1 the reach is 6, so 5.5 starts a chase and 6.0 does not.
    for (const Case c : {Case{5.0f, 0.0f, false}, Case{4.99f, 0.0f, true}, Case{5.5f, 1.0f, true},
                         Case{6.0f, 1.0f, false}}) {
        SCOPED_TRACE(c.distance);
        auto* enemy = spawn<EnemyControl>("Enemy", {0, 0, 0});
        BallController* ball = makeBall({0, 0, c.distance});
        frames(1);
        // A speed of 0.001 keeps the opponent practically in place, so the distance from the table
        // still holds when the chase is decided.
        enemy->SetStats(0.001f, 0, 5, 0);
        enemy->ballRangeIncrease = c.increase;
        run(enemy);
        // The preset direction is at right angles to the ball, so a z close to 1 after one frame
        // can only come from steering towards it.
        enemy->direction = {1, 0, 0};
        frames(1);
        EXPECT_EQ(enemy->direction.z > 0.9f, c.chases) << enemy->direction.z;
        enemy->gameObject().setActive(false);
        ball->gameObject().setActive(false);
    }
}

TEST_F(CharsTest, ReachGrowsWhileTheStrikerHoldsTheBallUntilTheChaseStarts) {
    auto* enemy = spawn<EnemyControl>("Enemy", {0, 0, 0});
    makeBall({0, 0, 9});
    frames(1);
    enemy->SetStats(0.001f, 0, 5, 0);
    run(enemy);
    enemy->StartIncreaseRange(true);
    frames(60);
    // 2 units a second: the reach passes 9 after two seconds and the chase freezes it.
    EXPECT_NEAR(enemy->ballRangeIncrease, 2.0f, 0.1f);
    EXPECT_TRUE(enemy->startIncreaseRange);
    // Without the freeze, 130 frames at 2 units a second would give about 4.33. A value near 4.0
    // shows that growth ended once 5 + 4 reached the ball at 9.
    frames(70);
    EXPECT_FALSE(enemy->startIncreaseRange);
    const float frozen = enemy->ballRangeIncrease;
    EXPECT_NEAR(frozen, 4.0f, 0.1f);
    frames(30);
    EXPECT_EQ(enemy->ballRangeIncrease, frozen);
    // Stopping through the generator also clears an increase that the chase has already frozen.
    generator->StopEnemyRangeIncrease();
    EXPECT_EQ(enemy->ballRangeIncrease, 0.0f);
}

TEST_F(CharsTest, AChaseWithoutSpeedRunsAtTheBallItself) {
    auto* enemy = spawn<EnemyControl>("Enemy", {0, 0, 0});
    makeBall({2, 0, 3}, {0, 0, 10});
    frames(1);
    enemy->SetStats(0, 0, 8, 0);
    // With zero speed no meeting point can be worked out from travel time, and dividing by the
    // speed would not give a finite one. The target has to fall back to the ball, within half a
    // unit.
    const glm::vec3 target = enemy->ChaseTarget(glm::length(glm::vec3(2, 0, 3)));
    EXPECT_TRUE(finite(target));
    EXPECT_LT(glm::length(target - glm::vec3(2, 0, 3)), 0.5f);
    run(enemy);
    frames(5);
    EXPECT_TRUE(finite(at(enemy)));
    EXPECT_TRUE(finite(enemy->direction));
}

}  // namespace
}  // namespace striker
