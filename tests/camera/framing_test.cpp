// End-of-play framing in a running scene: the turn and move onto the point of interest, the
// staging of the scorer, and what follows (a reset, an orbit, or nothing).
#include <glm/geometric.hpp>

#include "camera_scene.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"

namespace striker {
namespace {

class CameraFraming : public CameraScene {
  protected:
    void endPlay(Phase phase, int score, int enemyScore, float gameTime) {
        GameLogic::showStadiumNeeded = false;
        logic->GamePhase = phase;
        GameLogic::score = score;
        GameLogic::enemyScore = enemyScore;
        GameLogic::GameTime = gameTime;
    }
    glm::vec3 forward() { return eng::math::forward(cam().rotation()); }
    int interstitials() { return static_cast<int>(trace("ad").size()); }
    int frameNow() { return static_cast<int>(eng::Time::frameCount()); }
    bool moving() {
        return camera->IsRunning(camera->rotateCoroutine) ||
               camera->IsRunning(camera->moveCoroutine);
    }
};

TEST_F(CameraFraming, FailedPlayTurnsMovesAndRestartsAfterTheLongerOfBoth) {
    struct Case {
        const char* name;
        Phase phase;
        int score;
        float cameraX;
        glm::vec3 zoomOffset;
        int framingFrames;  // turn and move
    };
    const Case cases[] = {
        {"interception, camera left", Phase::Intersepted, 0, -3, {5, 8, -10}, 90},
        {"out of bounds, camera right", Phase::OutOfBounds, 0, 3, {-5, 8, -10}, 90},
        {"save while the player leads", Phase::Save, 2, 3, {-5, 8, -10}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        build();
        frames(1);
        endPlay(c.phase, c.score, 1, 30);
        cam().setPosition({c.cameraX, 11, -28});
        const glm::vec3 reason{6, 0, -5};
        const int endedAt = frameNow();
        camera->SetTargetPosition(reason, false);
        expectNear(camera->zoomOffset, c.zoomOffset);
        expectNear(camera->targetPosition, reason);

        const int framed = framesUntil([&] { return !moving(); });
        EXPECT_NEAR(framed, c.framingFrames, 1);
        expectNear(cam().position(), reason + c.zoomOffset, 0.1f);
        expectNear(forward(), glm::normalize(-c.zoomOffset), 0.01f);
        // The reset (with its interstitial) comes 0.7 s after the longer of turn and move; the
        // scene reload it leads to is not waited for.
        frames(c.framingFrames + 42 + 5 - framed);
        const auto ads = trace("ad");
        ASSERT_EQ(ads.size(), 1u);
        EXPECT_NEAR(ads[0]["frame"].get<int>() - endedAt, c.framingFrames + 42, 2);
    }
}

TEST_F(CameraFraming, OffScreenScorerIsStagedBesideTheGoalAndNothingResets) {
    build();
    frames(1);
    endPlay(Phase::Goal, 1, 1, 30);
    setStrikerSeen(false);
    // The celebration area around the staged scorer: an opponent is sent back, loose things go,
    // the field stays.
    const glm::vec3 staged = goalieSpawnAt + glm::vec3(-5, 0, -12);
    auto collidingThing = [&](const char* name, glm::vec3 at, const char* tag) {
        eng::GameObject* o = world.create(name);
        o->tag = tag;
        o->transform().setPosition(at);
        o->addComponent<eng::SphereCollider>();
        return o;
    };
    eng::GameObject* enemy = collidingThing("EnemyPlayer", staged + glm::vec3(2, 0, 1), "Piece");
    eng::GameObject* bottle = collidingThing("Bottle", staged + glm::vec3(-3, 0, 0), "Untagged");
    eng::GameObject* grass = collidingThing("Grass", staged + glm::vec3(0, -0.5f, 2), "Field");
    eng::GameObject* far = collidingThing("Flag", staged + glm::vec3(0, 0, -20), "Untagged");

    camera->SetTargetPosition(strikerAt, false);
    expectNear(striker->transform().position(), staged);
    expectNear(camera->zoomOffset, {-5, 4, -13});
    expectNear(camera->targetPosition, staged);
    // Turned at once towards the look point beside it.
    expectNear(eng::math::forward(striker->transform().rotation()),
               glm::normalize(glm::vec3(-5, 0, -13)));
    expectNear(enemy->transform().position(), staged + glm::vec3(2, 0, -14));
    EXPECT_FALSE(bottle->activeSelf());
    EXPECT_TRUE(grass->activeSelf());
    EXPECT_TRUE(far->activeSelf());

    EXPECT_NEAR(framesUntil([&] { return !moving(); }), 90, 1);
    expectNear(cam().position(), staged + glm::vec3(-5, 4, -13), 0.1f);
    expectNear(forward(), glm::normalize(glm::vec3(5, -2, 13)), 0.01f);
    // The goal flow resets a goal, not the camera.
    frames(180);
    EXPECT_EQ(interstitials(), 0);
}

TEST_F(CameraFraming, VisibleScorerTurnsOverASecondOfGameTime) {
    build();
    frames(1);
    endPlay(Phase::Goal, 1, 1, 30);
    setStrikerSeen(true);
    camera->SetTargetPosition(strikerAt, false);
    // The scorer stays where it is; its own x is the sideways offset.
    expectNear(striker->transform().position(), strikerAt);
    expectNear(camera->zoomOffset, {strikerAt.x, 4, -13});
    const glm::vec3 facing = glm::normalize(glm::vec3(strikerAt.x, 0, -13));
    frames(30);
    EXPECT_GT(eng::math::angle(striker->transform().rotation(), eng::math::lookRotation(facing)),
              5.0f);
    frames(31);
    expectNear(eng::math::forward(striker->transform().rotation()), facing);
}

// The goal flow frames the scorer again when the result screen opens.
TEST_F(CameraFraming, SecondFramingLeavesARunningTurnAndMoveAlone) {
    build();
    frames(1);
    endPlay(Phase::Goal, 1, 1, 30);
    setStrikerSeen(false);
    camera->SetTargetPosition(strikerAt, false);
    const glm::vec3 end = camera->targetPosition + camera->zoomOffset;
    frames(45);
    const glm::vec3 halfway = cam().position();
    camera->SetTargetPosition(striker->transform().position() + glm::vec3(0, 0, 5), false);
    frames(1);
    EXPECT_LT(glm::distance(cam().position(), end), glm::distance(halfway, end));
    EXPECT_NEAR(45 + 1 + framesUntil([&] { return !moving(); }), 90, 1);
    expectNear(cam().position(), end, 0.1f);
}

TEST_F(CameraFraming, LostMatchFramesTheFieldCentreThenOrbitsAndOffersContinue) {
    build();
    frames(1);
    endPlay(Phase::Time, 1, 1, 0);
    cam().setPosition({-2, 11, -28});
    camera->SetTargetPosition(strikerAt, false);
    expectNear(camera->targetPosition, {0, 0, 0});
    expectNear(camera->zoomOffset, {10, 7, -20});
    // The orbit starts 0.5 s after the 1.5 s framing.
    const int idle = framesUntil([&] { return camera->orbitTurned() > 0.0f; });
    EXPECT_NEAR(idle, 120, 2);
    const float radius = glm::length(glm::vec2(cam().position().x, cam().position().z));
    while (camera->orbitTurned() < 15.0f) {
        EXPECT_FALSE(camera->continueButtonShown()) << camera->orbitTurned();
        frames(1);
    }
    EXPECT_TRUE(camera->continueButtonShown());
    frames(600);
    // It keeps turning about the vertical through the field centre, at 15 degrees a second.
    EXPECT_GT(camera->orbitTurned(), 15.0f + 9.0f * 15.0f);
    EXPECT_NEAR(glm::length(glm::vec2(cam().position().x, cam().position().z)), radius, 1e-2f);
    EXPECT_NEAR(cam().position().y, 7.0f, 0.01f);
    EXPECT_EQ(interstitials(), 0);
}

TEST_F(CameraFraming, WonBigGameWithEveryShirtOwnedOrbitsLikeAnyMatch) {
    build();
    frames(1);
    logic->bigGame = true;
    endPlay(Phase::Time, 3, 1, 0);
    cam().setPosition({4, 11, -28});
    const glm::vec3 winners{0, 0, 35};
    camera->SetTargetPosition(winners, false);
    expectNear(camera->zoomOffset, {7.5f, 12, -15});
    framesUntil([&] { return camera->orbitTurned() >= 50.0f; });
    EXPECT_TRUE(camera->continueButtonShown());
    EXPECT_TRUE(trace("luckyLadder").empty());
    EXPECT_TRUE(camera->IsRunning(camera->rotateAroundCoroutine));
}

TEST_F(CameraFraming, InstantFramingPutsTheCameraThereAtOnce) {
    build();
    frames(1);
    endPlay(Phase::Goal, 2, 1, 20);
    setStrikerSeen(true);
    logic->skipped = true;
    camera->SetTargetPosition(strikerAt, true);
    // A skipped stage counts the scorer as unseen: staged, and the camera already there.
    const glm::vec3 staged = goalieSpawnAt + glm::vec3(-5, 0, -12);
    expectNear(cam().position(), staged + glm::vec3(-5, 4, -13));
}

}  // namespace
}  // namespace striker
