// What a touch of the ball does: receptions, interceptions, tackles and saves.
#include <glm/geometric.hpp>

#include "chars_fixture.h"

namespace striker {
namespace {

TEST_F(CharsTest, ATeammateReceivesOnlyAPassInFlightThatIsNotItsOwnKick) {
    struct Case {
        Phase phase;
        bool ownKick;
        bool receives;
    };
    // The first case is the only one that meets both conditions. Each of the others breaks just
    // one, the phase or the previous kicker, so a failure points to the rule concerned.
    for (const Case c : {Case{Phase::Roll, false, true}, Case{Phase::Aim, false, false},
                         Case{Phase::Roll, true, false}}) {
        SCOPED_TRACE(std::string(PhaseName(c.phase)) + (c.ownKick ? " own kick" : ""));
        auto* mate = spawn<FriendlyControl>("Friendly", {0, 0, 0});
        mate->SetStats(5, 8, 5, 0);
        // Three units at speed 8 take 0.375 s, about 23 frames, so the ball reaches the teammate
        // well within the 40 frames run.
        BallController* ball = makeBall({0, 0.25f, -3}, {0, 0, 8});
        if (c.ownKick)
            ball->previousController = mate;
        logic->GamePhase = c.phase;
        frames(40);
        EXPECT_EQ(player->selectedBlock.get() == mate, c.receives);
        EXPECT_EQ(ball->transform().parent() == &mate->transform(), c.receives);
        if (c.receives) {
            EXPECT_EQ(logic->GamePhase, Phase::Aim);
            EXPECT_FALSE(ball->rolling);
        }
        // The player object is shared by all passes, so the selection is cleared to keep an
        // earlier teammate from still being selected in the next case.
        player->selectedBlock = nullptr;
        mate->gameObject().setActive(false);
        ball->gameObject().setActive(false);
    }
}

TEST_F(CharsTest, AnOpponentTouchingTheBallInFlightInterceptsAtOnce) {
    auto* enemy = spawn<EnemyControl>("Enemy", {0, 0, 0});
    // At speed 25 the ball moves about 0.42 units a frame and covers the 3 units in some 7 of the
    // 20 frames.
    BallController* ball = makeBall({0, 0.25f, -3}, {0, 0, 25});
    frames(20);
    EXPECT_EQ(logic->GamePhase, Phase::Intersepted);
    EXPECT_TRUE(enemy->haveBall);
    EXPECT_EQ(enemy->currentState, BaseControl::State::Idle);
    EXPECT_EQ(ball->transform().parent(), &enemy->transform());
    EXPECT_EQ(ball->previousController.get(), enemy);
}

TEST_F(CharsTest, ATackleDuringAimTakesTheBallAQuarterIntoTheTurn) {
    auto* striker = spawn<FriendlyControl>("Friendly", {0, 0, 0});
    BallController* ball = makeBall({0, 0, 0});
    ball->SetBall(&striker->gameObject(), striker->BallHoldPoint(), striker);
    player->selectedBlock = striker;
    logic->GamePhase = Phase::Aim;
    frames(1);
    // The opponent starts 1.2 units in front of the striker and is turned to face it, so its own
    // run brings about the contact.
    auto* enemy = spawn<EnemyControl>("Enemy", {0, 0, 1.2f});
    enemy->transform().setEulerAngles({0, 180, 0});
    // Contact is the frame in which the opponent first claims the ball, and changed is the frame
    // in which the ball gets its new parent. If the ball never changes hands, changed stays at -1
    // and the difference fails the check below.
    int contact = -1, changed = -1;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        if (contact < 0 && enemy->haveBall)
            contact = frame;
        if (changed < 0 && ball->transform().parent() == &enemy->transform())
            changed = frame;
    }
    ASSERT_GE(contact, 0);
    EXPECT_EQ(logic->GamePhase, Phase::Intersepted);
    // 0.15 s before the turn, then a quarter of its 0.35 s: about 14 frames.
    EXPECT_NEAR(changed - contact, 14, 2);
    // After 60 frames the tackle pose may still be playing or may have given way to idle, so both
    // are accepted.
    EXPECT_TRUE(enemy->animator->isInState("Tackle") || enemy->animator->isInState("Idle"));
    // Turned about: it faces the way it came from.
    EXPECT_GT(enemy->transform().forward().z, 0.99f);
}

}  // namespace
}  // namespace striker
