#include <gtest/gtest.h>

#include "../core/fixture.h"
#include "engine/assets/asset.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/ball_controller.h"
#include "game/actors/friendly_control.h"
#include "game/field/near_goal_fade.h"

namespace striker {
namespace {

// The start view: the camera above and behind the own goal, the ball just in front of it.
class NearGoalFadeTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        world.beginBuild();
        eng::GameObject* c = world.create("Main Camera");
        c->tag = "MainCamera";
        c->transform().setPosition({0, 11, -25.6f});
        c->addComponent<eng::Camera>();
        eng::GameObject* b = world.create("Ball");
        b->tag = "Ball";
        b->transform().setPosition({0, 0.5f, -16.6f});
        ball = b->addComponent<BallController>();
        eng::GameObject* goal = world.create("GoalModel");
        goal->transform().setPosition({0, 1, -18.3f});
        goal->transform().setLocalScale({6, 2, 1.7f});
        frame = goal->addComponent<eng::MeshRenderer>();
        frame->mesh = eng::AssetDatabase::instance().find<eng::Mesh>("box");
        frame->material()->color.a = 0.8f;
        fade = goal->addComponent<NearGoalFade>();
        world.endBuild();
    }
    BallController* ball = nullptr;
    eng::MeshRenderer* frame = nullptr;
    NearGoalFade* fade = nullptr;
};

TEST_F(NearGoalFadeTest, SeeThroughWhileBetweenCameraAndBallThenSolidAgain) {
    frames(2);
    EXPECT_GT(fade->opacity(), NearGoalFade::kSeeThroughAlpha);  // eases, never pops
    EXPECT_EQ(frame->material()->blend, eng::BlendMode::Alpha);
    frames(30);
    EXPECT_FLOAT_EQ(fade->opacity(), NearGoalFade::kSeeThroughAlpha);
    EXPECT_FLOAT_EQ(frame->material()->color.a, 0.8f * NearGoalFade::kSeeThroughAlpha);

    // The ball has gone up the field: the goal is out of the way and drawn as authored.
    ball->transform().setPosition({0, 0.5f, 10});
    frames(30);
    EXPECT_FLOAT_EQ(fade->opacity(), 1.0f);
    EXPECT_FLOAT_EQ(frame->material()->color.a, 0.8f);
    EXPECT_EQ(frame->material()->blend, eng::BlendMode::Opaque);
}

// The view a play starts with: the camera looks over the crossbar at the own keeper holding the
// ball a little in front of the goal. The ball and the keeper's chest clear the frame, but the
// keeper's legs are behind the net, and the goal must not hide them.
TEST_F(NearGoalFadeTest, SeeThroughWhileOnlyTheHoldersLegsAreBehindIt) {
    eng::Camera::main()->transform().setPosition({0, 11.5f, -24.5f});
    ball->transform().setPosition({0, 0.5f, -15.4f});
    frames(30);
    EXPECT_FLOAT_EQ(fade->opacity(), 1.0f) << "nothing of the loose ball is covered";

    world.beginBuild();
    eng::GameObject* keeper = world.create("AllyGoalie");
    keeper->tag = "Piece";
    keeper->transform().setPosition({0, 0, -16.2f});
    ball->striker = keeper->addComponent<FriendlyControl>();
    world.endBuild();
    frames(30);
    EXPECT_FLOAT_EQ(fade->opacity(), NearGoalFade::kSeeThroughAlpha);
}

}  // namespace
}  // namespace striker
