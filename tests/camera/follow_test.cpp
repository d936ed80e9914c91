// The camera at the start of a play and while it follows the aim and the ball.
#include <cmath>

#include "camera_scene.h"
#include "engine/core/state_dump.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace striker {
namespace {

class CameraFollow : public CameraScene {};

TEST_F(CameraFollow, WaitsForTheBallThenTakesTheStartView) {
    // Without a ball the camera has nothing to frame: it stays where the scene put it, and its
    // "opening" sequence keeps waiting.
    build(false);
    frames(5);
    expectNear(cam().position(), {0, 11, -15});
    nlohmann::json dump = eng::stateDump::collect()["camera"];
    EXPECT_EQ(dump["sequences"], nlohmann::json::array({"opening"}));

    // Before the stadium show the camera stands at the stadium's opening point, looking at the
    // centre of the field.
    addBall();
    // One frame is enough: the waiting sequence notices the ball, places the camera and ends.
    frames(1);
    expectNear(cam().position(), startPointAt);
    // The field's centre is the origin, so the direction to it is the negated position,
    // normalized.
    expectNear(eng::math::forward(cam().rotation()), glm::normalize(-startPointAt));
    dump = eng::stateDump::collect()["camera"];
    EXPECT_TRUE(dump["sequences"].empty());
    EXPECT_EQ(dump["fov"], 60.0f);
    // The vectors must be dumped with three components each, as readers of the dump index them.
    for (const char* key : {"position", "euler", "target", "zoomOffset"})
        EXPECT_EQ(dump[key].size(), 3u) << key;
}

TEST_F(CameraFollow, StartViewOfALaterPlayKeepsTheAuthoredRotation) {
    // Set before the scene is built, because the camera chooses its opening view from this flag.
    // SetUp resets it for the next test.
    GameLogic::showStadiumNeeded = false;
    build();
    frames(1);
    // The view sits 11 above and 9 behind the ball: (-4, 11.25, -28.4).
    expectNear(cam().position(), ballAt + glm::vec3(0, 11, -9));
    expectNear(cam().eulerAngles(), {40, 0, 0});
}

TEST_F(CameraFollow, BigGamePresentationLooksAtTheGoal) {
    build();
    logic->bigGame = true;
    // Called directly, without running a frame, so no later update can move the view before it is
    // checked.
    camera->SetCamera();
    expectNear(cam().position(), bigGamePointAt);
    const glm::vec3 toGoal = goalAt - bigGamePointAt;
    // The heading uses only the horizontal part of the way to the goal: (-45, 60) gives about
    // -36.9 degrees.
    const float heading = std::atan2(toGoal.x, toGoal.z) * 180.0f / 3.14159265f;
    // Compared as an angle difference, since the same heading may be read back as -36.9 or as
    // 323.1.
    EXPECT_NEAR(eng::math::deltaAngle(cam().eulerAngles().y, heading), 0.0f, 1e-2f);
    // The pitch is the presentation point's own (looking at the field centre).
    const glm::vec3 pointEuler = eng::math::toEuler(eng::math::lookRotation(-bigGamePointAt));
    EXPECT_NEAR(cam().eulerAngles().x, pointEuler.x, 1e-2f);
}

TEST_F(CameraFollow, HoldsForAFifthOfASecondAfterTheKickThenTrailsTheBall) {
    build();
    frames(1);
    startPlay(Phase::Aim);
    // Five seconds let the easing settle, so that later movement can only come from the roll.
    frames(300);
    expectNear(cam().position(), ballAt + glm::vec3(0, 11, -9), 0.01f);

    startPlay(Phase::Roll);
    const glm::vec3 held = cam().position();
    // The ball is moved by hand and far enough that a camera following too early would show at
    // once.
    ball->transform().setPosition({-2, 0.25f, -5});
    frames(11);  // 0.18 s
    expectNear(cam().position(), held, 1e-6f);
    // 14 frames are 0.233 s, so only the last few can move the camera; the check asks just for a
    // visible start.
    frames(3);  // past 0.2 s
    EXPECT_GT(cam().position().z, held.z + 1e-3f);
    frames(240);
    expectNear(cam().position(), glm::vec3(-2, 0.25f, -5) + glm::vec3(0, 11, -9), 0.01f);
    expectNear(camera->targetPosition, {-2, 0.25f, -5});
}

TEST_F(CameraFollow, AimingLooksAheadOfTheStrikerAndShiftsTowardsTheShot) {
    struct Case {
        float yaw;
        glm::vec3 ahead;  // look point minus striker position, far from goal (m from 80 units)
    };
    // m = smooth01(1 - 80 / 100) = 0.104
    const float m = 0.2f * 0.2f * (3.0f - 2.0f * 0.2f);
    // At 30 degrees the plain shift 12 x 0.5 = 6 is over the limit of 3, so the capped form
    // applies: 3 x (0.8 x 0.104 + 1) = 3.25. At -10 degrees 12 x sin gives -2.08, inside the
    // limit.
    const Case cases[] = {
        {0.0f, {0, 0, 3}},
        {30.0f, {3.0f * (0.8f * m + 1.0f), 0, 3.0f * std::cos(glm::radians(30.0f))}},
        {-10.0f, {12.0f * std::sin(glm::radians(-10.0f)), 0, 3.0f * std::cos(glm::radians(10.0f))}},
    };
    build();
    frames(1);
    EXPECT_NEAR(logic->GetGoalDistanceMultiplier(), m, 1e-5f);
    startPlay(Phase::Aim);
    player->isAiming = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        // Only the rotation changes, so the distance to the goal, and with it m, stays the same in
        // all cases.
        striker->transform().setEulerAngles({0, c.yaw, 0});
        frames(180);
        expectNear(camera->targetPosition, strikerAt + c.ahead, 1e-4f);
        // While aiming the camera stands higher and further back than behind the ball: 14 and 14
        // instead of 11 and 9.
        expectNear(cam().position(), strikerAt + c.ahead + glm::vec3(0, 14, -14), 0.01f);
    }
}

TEST_F(CameraFollow, FieldOfViewWidensWithTheDragUpTo75AndEasesBackTo60) {
    build();
    frames(1);
    startPlay(Phase::Aim);
    player->isAiming = true;
    // The drag counts by length in hundreds of pixels: 400 px is the factor 4 in the expected
    // angle.
    player->offset = {0, 400};
    frames(120);
    // m = 0.104 here: 60 + (2m + 0.8) x 4
    EXPECT_NEAR(fov(), 60.0f + (2.0f * 0.104f + 0.8f) * 4.0f, 0.01f);
    // A 5000 px drag would ask for 60 + 1.008 x 50 = 110 degrees, far over the limit.
    player->offset = {3000, 4000};
    float widest = 0.0f;
    // The widest angle is taken over all frames, so even one frame past 75 would be caught.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        widest = std::max(widest, fov());
    }
    EXPECT_FLOAT_EQ(widest, 75.0f);
    // The shot zeroes the drag.
    player->offset = {0, 0};
    player->isAiming = false;
    frames(120);
    EXPECT_NEAR(fov(), 60.0f, 1e-3f);
}

TEST_F(CameraFollow, GoalDistanceMultiplierGrowsTowardsTheGoal) {
    build();
    struct Case {
        float strikerZ;
        float m;
    };
    // The distance works in both directions: z = 110 is 50 beyond the goal and gives the same 0.5
    // as z = 10. At 100 units the multiplier is 0, at the goal 1.
    for (const Case c : {Case{-40.0f, 0.0f}, Case{10.0f, 0.5f}, Case{60.0f, 1.0f},
                         Case{40.0f, 0.8f * 0.8f * (3.0f - 1.6f)}, Case{110.0f, 0.5f}}) {
        SCOPED_TRACE(c.strikerZ);
        // The sideways 3 must not count: with it the distance at z = 10 would be 50.1 and the
        // result would miss the tolerance.
        striker->transform().setPosition({3, 0, c.strikerZ});
        EXPECT_NEAR(logic->GetGoalDistanceMultiplier(), c.m, 1e-5f);
    }
}

}  // namespace
}  // namespace striker
