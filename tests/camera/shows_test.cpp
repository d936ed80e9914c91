// The scripted shows: fly-ins, the lucky-ladder views and the dimming of the scene. They run in
// real time whatever the game's time scale.
#include <glm/geometric.hpp>

#include "camera_scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/state_dump.h"
#include "engine/math/quat.h"

namespace striker {
namespace {

// Starts a camera show, steps the scene frame by frame and compares the camera's position and
// rotation with the expected path and end point. Durations are counted in frames at 60 a second,
// so 0.7 s is 42 frames. Whether a show is still going is read from the engine's state dump, by
// sequence name. The last test plays no show: it loads the Game scene and checks the curves and
// end view set up there.
class CameraShows : public CameraScene {
  protected:
    // A name the camera never reports also gives false, so a misspelt one would end a framesUntil
    // wait at once and let an EXPECT_FALSE pass.
    bool running(const char* sequence) {
        const nlohmann::json dump = eng::stateDump::collect();
        for (const auto& name : dump["camera"]["sequences"])
            if (name == sequence)
                return true;
        return false;
    }
    // The camera is not handed this object; the ladder tests only expect its views to be offset
    // from this position.
    eng::GameObject* ladderBoard(glm::vec3 at) {
        eng::GameObject* board = world.create("LuckyLadder");
        board->transform().setPosition(at);
        return board;
    }
};

TEST_F(CameraShows, StadiumShowLastsSevenTenthsOfARealSecondAndEndsOnTheStartView) {
    for (const float timeScale : {1.0f, 0.2f, 3.0f}) {
        SCOPED_TRACE(timeScale);
        // Each time scale gets a fresh fixture, so the camera starts from the start point again
        // and the earlier scale does not carry over.
        TearDown();
        SetUp();
        build();
        frames(1);
        expectNear(cam().position(), startPointAt);
        const glm::vec3 p0 = cam().position();
        const glm::vec3 p1 = ballAt + glm::vec3(0, 11, -9);
        eng::Time::setTimeScale(timeScale);
        logic->GamePhase = Phase::Aim;
        logic->ShowStadium();
        EXPECT_FALSE(GameLogic::showStadiumNeeded);
        // Mid-show the camera is where the show's curve puts it: the follow stays off.
        frames(21);
        // Frame 21 of 42 is u = 0.5. Reading the camera's own curve keeps this check valid when
        // the easing is changed.
        const float u = camera->stadiumShowCurve.evaluate(21.0f / 42.0f);
        expectNear(cam().position(), p0 + (p1 - p0) * u, 1e-3f);
        const int rest = framesUntil([&] { return !running("stadiumShow"); });
        EXPECT_NEAR(21 + rest, 42, 1);
        expectNear(cam().position(), p1, 1e-5f);
        expectNear(cam().eulerAngles(), {40, 0, 0}, 1e-3f);
        // Following takes over from exactly there: nothing jumps.
        frames(30);
        expectNear(cam().position(), p1, 1e-4f);
    }
}

TEST_F(CameraShows, BigGameShowFliesToTheStadiumStartInASecondAndAHalf) {
    build();
    frames(1);
    logic->bigGame = true;
    camera->SetCamera();
    // At half speed a show on game time would need 180 frames; on real time it takes 1.5 * 60 =
    // 90.
    eng::Time::setTimeScale(0.5f);
    logic->ShowBigGame();
    const int n = framesUntil([&] { return !running("bigGameShow"); });
    EXPECT_NEAR(n, 90, 1);
    expectNear(cam().position(), startPointAt, 1e-5f);
    // The direction from the start point to the world origin, so the camera must end up looking at
    // the origin.
    expectNear(eng::math::forward(cam().rotation()), glm::normalize(-startPointAt), 1e-4f);
    // The match flow takes the play to aiming; the stadium show is still to come.
    EXPECT_EQ(logic->GamePhase, Phase::Aim);
    EXPECT_TRUE(GameLogic::showStadiumNeeded);
    frames(30);
    expectNear(cam().position(), startPointAt, 1e-5f);
}

TEST_F(CameraShows, LadderMoveAndCloseUps) {
    build();
    frames(1);
    const glm::vec3 board{3, -2, 40};
    ladderBoard(board);
    // An orbit still running is stopped by the move.
    camera->RotateAround({0, 0, 0}, 0.0f);
    frames(5);
    camera->MoveToLuckyLadder(false);
    EXPECT_FALSE(running("orbit"));
    const int n = framesUntil([&] { return !running("luckyLadder"); });
    EXPECT_NEAR(n, 60, 1);
    // For this board the camera ends at (3, 16, 58.6), beyond it in z, which is why the view is
    // yawed by 180 degrees.
    expectNear(cam().position(), board + glm::vec3(0, 18, 18.6f), 1e-4f);
    const glm::quat ladderView = eng::math::fromEuler({18, 180, 0});
    EXPECT_LT(eng::math::angle(cam().rotation(), ladderView), 1e-2f);

    // Each value is the z offset from the board, not a step from the previous view: the camera
    // goes to z 52.6, 48.1 and then 44.91.
    for (const float z : {12.6f, 8.1f, 4.91f}) {
        SCOPED_TRACE(z);
        const glm::vec3 before = cam().position();
        camera->MoveCameraCloser(z);
        // 0.2 s is 12 frames, so after 11 the camera must still be at rest.
        frames(11);  // 0.2 s of game time before it starts
        expectNear(cam().position(), before, 1e-5f);
        frames(41);
        expectNear(cam().position(), board + glm::vec3(0, 18, z), 1e-4f);
        EXPECT_LT(eng::math::angle(cam().rotation(), ladderView), 1e-2f);
    }
}

TEST_F(CameraShows, FadedJumpToTheLadder) {
    build();
    frames(1);
    const glm::vec3 board{0, -2, 0};
    ladderBoard(board);
    camera->MoveToLuckyLadder(true);
    frames(19);  // past the fade to black
    expectNear(cam().position(), board + glm::vec3(0, 18, 18.6f), 1e-4f);
    EXPECT_TRUE(running("luckyLadder"));
    // The jump happens while the screen is dark, so the sequence outlives it and must be over by
    // frame 39.
    frames(20);
    EXPECT_FALSE(running("luckyLadder"));
}

TEST_F(CameraShows, BackgroundDimsToHalfAndUndimsToNothing) {
    build();
    frames(1);
    eng::SpriteRenderer* bg = camera->background.get();
    EXPECT_FALSE(bg->gameObject().activeSelf());
    eng::Time::setTimeScale(0.0f);  // the tutorial freezes the game; the fade goes on
    camera->ShowBackground();
    EXPECT_TRUE(bg->gameObject().activeSelf());
    float last = bg->color.a;
    EXPECT_EQ(last, 0.0f);
    for (int i = 0; i < 62; ++i) {
        frames(1);
        // Equal values are allowed because the fade may reach its end before the 62 frames are up.
        EXPECT_GE(bg->color.a, last);
        last = bg->color.a;
    }
    EXPECT_FLOAT_EQ(bg->color.a, 0.5f);
    EXPECT_TRUE(bg->gameObject().activeSelf());
    EXPECT_FALSE(running("background"));
    camera->HideBackground();
    frames(62);
    EXPECT_FLOAT_EQ(bg->color.a, 0.0f);
    // The object is switched off only once faded out, and ShowBackground switches it on again.
    EXPECT_FALSE(bg->gameObject().activeSelf());
}

TEST_F(CameraShows, SceneCurvesRiseFrom0To1WithoutGoingBack) {
    ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
    CameraControl* sceneCamera = The::CameraControl.get();
    ASSERT_TRUE(sceneCamera);
    ASSERT_TRUE(sceneCamera->background);
    const eng::math::AnimationCurve* curves[] = {
        &sceneCamera->rotationCurve, &sceneCamera->moveCurve, &sceneCamera->stadiumShowCurve,
        &sceneCamera->stadiumShowRotationCurve, &sceneCamera->rotationBeforePrizeCurve};
    for (const auto* curve : curves) {
        // A show blends as start + (end - start) * u, so exact 0 and 1 make it leave and land
        // without a jump.
        EXPECT_FLOAT_EQ(curve->evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(curve->evaluate(1.0f), 1.0f);
        float last = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = curve->evaluate(i / 1000.0f);
            // The small tolerance absorbs float rounding between neighbouring samples; a real dip
            // would move the camera backwards.
            EXPECT_GE(v, last - 1e-6f) << i;
            last = v;
        }
    }
    // The authored view is the one the stadium show ends on.
    expectNear(sceneCamera->transform().eulerAngles(), sceneCamera->endStadiumShowRotation, 1e-3f);
}

}  // namespace
}  // namespace striker
