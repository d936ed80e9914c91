// The camera's rules over the match state, case by case.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/camera/framing_rules.h"
#include "game/core/big_game_won.h"

namespace striker::framing {
namespace {

void expectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The tutorial is set as passed because a big-game win depends on it; a test about that flag
// clears it afterwards.
MatchFacts facts(Phase phase, int score, int enemyScore, float gameTime, bool bigGame = false) {
    MatchFacts m;
    m.phase = phase;
    m.score = score;
    m.enemyScore = enemyScore;
    m.gameTime = gameTime;
    m.bigGame = bigGame;
    m.tutorialPassed = true;
    return m;
}

// Every ending of a play: the offset after the scorer's place and the mirroring, then what the
// framing makes of it once the play is over.
TEST(FramingRules, EveryEndingOfAPlay) {
    // zoomOffset is the expected value after mirroring and before the framing, and framedOffset
    // the one after it, so a failure shows which of the two steps went wrong.
    struct Case {
        const char* name;
        MatchFacts match;
        float cameraX;
        float scorerSide;  // F, added when the scorer celebrates
        glm::vec3 zoomOffset;
        glm::vec3 framedOffset;
        bool lookAboveTarget;  // the view aims two units above the framed point
        float duration;
        bool orbit;
        bool resets;
    };
    // The framing treats three groups differently. Scorer celebrations and ordinary stops keep
    // their offset. A match not won doubles x and z and sets the height to 7: (5, 8, -10) becomes
    // (10, 7, -20). A big-game win scales all three by 1.5: (5, 8, -10) becomes (7.5, 12, -15).
    // Only the last two orbit.
    const Case cases[] = {
        {"goal with time left, scorer staged right",
         facts(Phase::Goal, 1, 1, 30),
         -2,
         5,
         {5, 4, -13},
         {5, 4, -13},
         true,
         1.5f,
         false,
         false},
        {"goal with time left, camera right of centre keeps the side",
         facts(Phase::Goal, 1, 1, 30),
         4,
         -5,
         {-5, 4, -13},
         {-5, 4, -13},
         true,
         1.5f,
         false,
         false},
        {"interception, camera left of centre",
         facts(Phase::Intersepted, 0, 1, 30),
         -1,
         0,
         {5, 8, -10},
         {5, 8, -10},
         false,
         1.5f,
         false,
         true},
        {"interception, camera right of centre",
         facts(Phase::Intersepted, 0, 1, 30),
         1,
         0,
         {-5, 8, -10},
         {-5, 8, -10},
         false,
         1.5f,
         false,
         true},
        {"interception while the player leads",
         facts(Phase::Intersepted, 2, 1, 30),
         -1,
         0,
         {5, 8, -10},
         {5, 8, -10},
         false,
         0.7f,
         false,
         true},
        {"save",
         facts(Phase::Save, 0, 1, 30),
         -1,
         0,
         {5, 8, -10},
         {5, 8, -10},
         false,
         1.5f,
         false,
         true},
        {"out of bounds",
         facts(Phase::OutOfBounds, 0, 1, 30),
         3,
         0,
         {-5, 8, -10},
         {-5, 8, -10},
         false,
         1.5f,
         false,
         true},
        {"obstacle",
         facts(Phase::Obstacle, 0, 1, 30),
         -3,
         0,
         {5, 8, -10},
         {5, 8, -10},
         false,
         1.5f,
         false,
         true},
        {"lost match at time-out",
         facts(Phase::Time, 1, 1, 0),
         -1,
         0,
         {5, 8, -10},
         {10, 7, -20},
         false,
         1.5f,
         true,
         false},
        {"lost match at time-out, camera right",
         facts(Phase::Time, 0, 1, 0),
         2,
         0,
         {-5, 8, -10},
         {-10, 7, -20},
         false,
         1.5f,
         true,
         false},
        {"goal after the clock ran out, not won",
         facts(Phase::Goal, 1, 1, 0),
         -1,
         0,
         {-5, 8, 10},
         {-10, 7, 20},
         false,
         1.5f,
         true,
         false},
        {"ordinary match won on time",
         facts(Phase::Time, 2, 1, 0),
         -1,
         3,
         {3, 4, -13},
         {3, 4, -13},
         true,
         1.5f,
         false,
         false},
        {"big-game goal that puts the player ahead",
         facts(Phase::Goal, 2, 1, 20, true),
         1,
         0,
         {0, 8, -10},
         {0, 12, -15},
         false,
         1.5f,
         true,
         false},
        {"big game won at time-out, never mirrored",
         facts(Phase::Time, 2, 1, 0, true),
         3,
         0,
         {5, 8, -10},
         {7.5f, 12, -15},
         false,
         1.5f,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps follow a fixed order: base offset, scorer's side, mirroring, framing. Each
        // works on the result of the one before.
        glm::vec3 o = BaseZoomOffset(c.match);
        // The side is added before the mirroring, which must then leave it alone: with the camera
        // at x = 4 a side of -5 stays -5.
        if (CelebratesScorer(c.match))
            o.x += c.scorerSide;
        // For the ordinary stops the mirroring puts the offset on the side opposite the camera: x
        // = -1 gives +5, x = 1 gives -5. A big-game win is not mirrored, so x = 3 still gives +5.
        o = MirrorZoomOffset(c.match, o, c.cameraX);
        expectVec(o, c.zoomOffset);

        // An arbitrary point away from the origin, so that framing the event and framing the
        // field's centre give different targets.
        const glm::vec3 reason{4, 0, 12};
        const EndFraming f = FrameEnd(c.match, reason, o);
        expectVec(f.zoomOffset, c.framedOffset);
        // The orbit after a match that was not won circles the field's centre; the other endings,
        // a big-game win among them, frame the place where it happened.
        expectVec(f.targetPosition, c.orbit && !IsBigGameWin(c.match) ? glm::vec3(0) : reason);
        const glm::vec3 lookAt = c.lookAboveTarget ? glm::vec3(0, 2, 0) : glm::vec3(0);
        // The direction runs from the camera's offset to the framed point. For a scorer at (5, 4,
        // -13) it is (0, 2, 0) - (5, 4, -13) = (-5, -2, 13), normalized.
        expectVec(f.viewDirection, glm::normalize(lookAt - c.framedOffset));
        // The framing takes 1.5 s except for an interception while the player leads, which is cut
        // to 0.7 s.
        EXPECT_FLOAT_EQ(f.duration, c.duration);
        EXPECT_EQ(f.orbit, c.orbit);
        // This depends on the phase alone: interception, save, out of bounds and obstacle reset
        // the play, while a goal and time-out do not.
        EXPECT_EQ(ResetsAfterFraming(c.match.phase), c.resets);
    }
}

// The same 2:1 goal is judged twice with only the tutorial flag changed. The two results exclude
// each other: either the big-game presentation or the scorer's celebration.
TEST(FramingRules, BigGameWinNeedsTheTutorialPassed) {
    MatchFacts m = facts(Phase::Goal, 2, 1, 20, true);
    EXPECT_TRUE(IsBigGameWin(m));
    EXPECT_FALSE(CelebratesScorer(m));
    m.tutorialPassed = false;
    EXPECT_FALSE(IsBigGameWin(m));
    EXPECT_TRUE(CelebratesScorer(m));
    // This is the bare celebration offset, with x still 0; the scorer's side is for the caller to
    // add.
    expectVec(BaseZoomOffset(m), {0, 4, -13});
}

// The sideways shift is 12 x f.x while that stays within 3. Beyond it the shift becomes 3 x (0.8 m
// + 1) on the same side, so only the capped form depends on the distance to the goal.
TEST(FramingRules, AimLookPointLeadsTheStriker) {
    struct Case {
        float forwardX;
        float m;
        float shift;
    };
    // The case at -0.25 has m = 1 and still gives -3.0, not -5.4: a shift of exactly 3 is not yet
    // over the limit.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},     // straight ahead: no sideways shift
        {0.2f, 1.0f, 2.4f},     // inside the cap the shift is 12 x f.x
        {-0.25f, 1.0f, -3.0f},  // exactly at the cap
        {0.5f, 0.0f, 3.0f},     // 30 degrees right, far from goal
        {0.5f, 1.0f, 5.4f},     // ... and at the goal: 3 x (0.8 + 1)
        {-0.5f, 0.5f, -4.2f},   // left: -3 x (0.4 + 1)
        {-1.0f, 0.25f, -3.6f},  // square left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forwardX);
        EXPECT_NEAR(AimSideShift(c.forwardX, c.m), c.shift, 1e-5f);
    }
    const glm::vec3 striker{2, 0, -10};
    // Facing straight ahead the point lies 3 units in front, whatever m is.
    expectVec(AimLookPoint(striker, {0, 0, 1}, 0.7f), striker + glm::vec3(0, 0, 3));
    const glm::vec3 thirty{0.5f, 0.0f, 0.8660254f};
    // The side and forward parts are worked out apart: x takes the capped 5.4, z takes 3 x 0.866 =
    // 2.6, and the height stays the striker's.
    expectVec(AimLookPoint(striker, thirty, 1.0f), striker + glm::vec3(5.4f, 0, 3 * thirty.z));
}

TEST(FramingRules, FieldOfViewStaysBetween60And75) {
    // One step moves from the current angle towards 60 + (2m + 0.8) x drag / 100, by the share
    // speed x frame time, here 10 / 60 = 1/6, and is then held between 60 and 75.
    struct Case {
        const char* name;
        float current;
        glm::vec2 drag;
        float m;
        float expected;  // after one 1/60 s frame at fowSpeed 10
    };
    // A 500 px drag aims at 64 when m = 0 and at 74 when m = 1, hence 4/6 and 14/6 in the first
    // step. The last two cases would land at 95.8 and 59.2 without the limits.
    const Case cases[] = {
        {"no drag eases back", 70.0f, {0, 0}, 1.0f, 70.0f + (60.0f - 70.0f) / 6.0f},
        {"a drag widens by 0.8 per 100 px far from goal",
         60.0f,
         {300, 400},
         0.0f,
         60.0f + 4.0f / 6.0f},
        {"nearer the goal the drag widens more", 60.0f, {0, 500}, 1.0f, 60.0f + 14.0f / 6.0f},
        {"a huge drag stops at 75", 74.9f, {0, 5000}, 1.0f, 75.0f},
        {"never below 60", 59.0f, {0, 0}, 0.0f, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(FieldOfViewStep(c.current, c.drag, c.m, 1.0f / 60.0f, 10.0f), c.expected,
                    1e-4f);
    }
    // A long frame eases at most all the way, never past the target.
    EXPECT_FLOAT_EQ(FieldOfViewStep(60.0f, {0, 500}, 0.0f, 0.5f, 10.0f), 64.0f);
    // Each step leaves 5/6 of the gap, so after 120 steps the initial 15 degrees have shrunk far
    // below the tolerance.
    float fov = 75.0f;
    for (int i = 0; i < 120; ++i)
        fov = FieldOfViewStep(fov, {0, 0}, 1.0f, 1.0f / 60.0f, 10.0f);
    EXPECT_NEAR(fov, 60.0f, 1e-3f);
}

// The lucky ladder's prize comes from the big game just won, even after the round wrapped.
TEST(FramingRules, BigGameJustWon) {
    // bigGame and bigGameLoop are the saved progress, already moved on past the win; index and
    // loop name the big game that was won.
    struct Case {
        int bigGame, bigGameLoop;
        int index, loop;
    };
    // With 5 big games in a round the answer is one step back: 3 gives 2, and 0 in loop 3 wraps to
    // game 4 of loop 2. At 0/0 nothing lies before, so the result stays at 0/0 instead of going
    // negative.
    const Case cases[] = {
        {1, 0, 0, 0}, {3, 0, 2, 0}, {0, 1, 4, 0}, {0, 3, 4, 2}, {2, 2, 1, 2}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bigGame << "/" << c.bigGameLoop);
        SaveData save;
        save.bigGame = c.bigGame;
        save.bigGameLoop = c.bigGameLoop;
        const WonBigGame won = BigGameJustWon(save, 5);
        EXPECT_EQ(won.index, c.index);
        EXPECT_EQ(won.loop, c.loop);
    }
    // With no big games at all the index is 0, although the save says 2; there is no round to step
    // back in.
    SaveData save;
    save.bigGame = 2;
    EXPECT_EQ(BigGameJustWon(save, 0).index, 0);
}

}  // namespace
}  // namespace striker::framing

namespace striker::framing {
namespace {

// The rule holds no memory: past its threshold it gives the same call for each larger angle, as
// 200 degrees shows.
TEST(FramingRules, OrbitHandsOverAt15Or50Degrees) {
    struct Case {
        float turned;
        bool ladderDue;
        OrbitCall call;
    };
    // Both thresholds include their own value. A ladder that is due replaces the button
    // completely: at 15 degrees nothing happens, and the first call comes at 50.
    const Case cases[] = {
        {0.0f, false, OrbitCall::Nothing},         {14.9f, false, OrbitCall::Nothing},
        {15.0f, false, OrbitCall::ContinueButton}, {200.0f, false, OrbitCall::ContinueButton},
        {15.0f, true, OrbitCall::Nothing},         {49.9f, true, OrbitCall::Nothing},
        {50.0f, true, OrbitCall::LuckyLadder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turned << (c.ladderDue ? " ladder" : ""));
        EXPECT_EQ(OrbitAt(c.turned, c.ladderDue), c.call);
    }
}

TEST(FramingRules, AnOrbitKeepsInsideTheStands) {
    // stands holds the limits for x and z, measured from the middle of the field and applied on
    // both sides of it; kept is the position after holding it inside.
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec2 stands;
        glm::vec3 kept;
    };
    // The lost-match circle (radius 22) beside stands 10 from the centre line and 30 from the
    // middle of the field.
    for (const Case& c : {
             // Each axis is held on its own: (15, 12, -40) becomes (10, 12, -30), cut in x and in
             // z. Stands of (0, 0) mean that no limits are known, so the position passes unchanged
             // rather than being pulled to the centre.
             Case{"inside", {5, 7, -20}, {10, 30}, {5, 7, -20}},
             Case{"behind the right stand", {20.5f, 7, -8.9f}, {10, 30}, {10, 7, -8.9f}},
             Case{"behind the left stand", {-22, 7, 3}, {10, 30}, {-10, 7, 3}},
             Case{"behind an end and a side", {15, 12, -40}, {10, 30}, {10, 12, -30}},
             Case{"hand-built stadium", {20.5f, 7, -8.9f}, {0, 0}, {20.5f, 7, -8.9f}},
         }) {
        SCOPED_TRACE(c.name);
        const glm::vec3 kept = KeepInsideStands(c.position, c.stands);
        EXPECT_FLOAT_EQ(kept.x, c.kept.x);
        // The height is never limited; only the ground position is held.
        EXPECT_FLOAT_EQ(kept.y, c.kept.y);
        EXPECT_FLOAT_EQ(kept.z, c.kept.z);
    }
}

}  // namespace
}  // namespace striker::framing
