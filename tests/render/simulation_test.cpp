// Lines, trails and particles simulate and build their geometry without a window.
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "render_fixture.h"

namespace {

using eng::math::Color;

TEST_F(RenderTest, LineRibbonsHaveTheirWidthColourAndFacing) {
    auto* line = make<eng::LineRenderer>("Line");
    line->positions = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    line->startWidth = 1.0f;
    line->endWidth = 0.2f;
    line->setColors(Color::red(), Color::blue());
    eng::StreamGeometry g;
    // Seen from above, a camera-facing ribbon lies flat: its width runs along x.
    EXPECT_EQ(line->build({0, 50, 5}, g), 2u * 2u * 3u);
    ASSERT_EQ(g.vertices.size(), 6u);
    EXPECT_NEAR(glm::distance(g.vertices[0].position, g.vertices[1].position), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(g.vertices[2].position, g.vertices[3].position), 0.6f, 1e-4f);
    EXPECT_NEAR(glm::distance(g.vertices[4].position, g.vertices[5].position), 0.2f, 1e-4f);
    EXPECT_NEAR(std::abs(g.vertices[0].position.x - g.vertices[1].position.x), 1.0f, 1e-4f);
    EXPECT_EQ(g.vertices[0].color, Color::red());
    EXPECT_EQ(g.vertices[5].color, Color::blue());

    // Seen from the side it turns to face that way: the width runs along y.
    g.clear();
    line->build({50, 0, 5}, g);
    EXPECT_NEAR(std::abs(g.vertices[0].position.y - g.vertices[1].position.y), 1.0f, 1e-4f);

    // Lying in its transform's plane: a line along +z stays flat whatever the viewer.
    line->alignment = eng::LineAlignment::TransformZ;
    g.clear();
    line->build({50, 0, 5}, g);
    EXPECT_NEAR(std::abs(g.vertices[0].position.x - g.vertices[1].position.x), 1.0f, 1e-4f);
    EXPECT_NEAR(g.vertices[0].position.y, 0.0f, 1e-5f);

    // Local points follow the transform; fewer than two points draw nothing.
    line->useWorldSpace = false;
    line->transform().setPosition({3, 0, 0});
    EXPECT_NEAR(line->bounds().center.x, 3.0f, 1e-4f);
    line->setPositionCount(1);
    g.clear();
    EXPECT_EQ(line->build({0, 50, 0}, g), 0u);
}

TEST_F(RenderTest, TrailsDropPointsAsTheyMoveAndForgetOldOnes) {
    auto* trail = make<eng::TrailRenderer>("Trail");
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        trail->transform().setPosition({0, 0, 0.1f * static_cast<float>(i)});
        trail->simulate(0.1f);
    }
    // Moved 0.9 in steps of 0.1 with 0.5 between points: points at 0 and 0.5.
    ASSERT_EQ(trail->positionCount(), 2u);
    EXPECT_NEAR(trail->points()[0].position.z, 0.0f, 1e-4f);
    EXPECT_NEAR(trail->points()[1].position.z, 0.5f, 1e-4f);
    EXPECT_NEAR(trail->points()[0].age, 0.9f, 1e-4f);
    // The ribbon runs from the object (head) back to the oldest point.
    eng::StreamGeometry g;
    EXPECT_GT(trail->build({0, 10, 0}, g), 0u);
    EXPECT_NEAR(g.vertices.front().position.z, 0.9f, 1e-4f);
    EXPECT_NEAR(g.vertices.back().position.z, 0.0f, 1e-4f);
    // Older than `time`: gone.
    trail->simulate(0.2f);
    ASSERT_EQ(trail->positionCount(), 1u);
    EXPECT_NEAR(trail->points()[0].position.z, 0.5f, 1e-4f);
    trail->emitting = false;
    trail->simulate(1.0f);
    EXPECT_EQ(trail->positionCount(), 0u);
}

TEST_F(RenderTest, TrailsAgeInScaledOrUnscaledTime) {
    auto* scaled = make<eng::TrailRenderer>("Scaled");
    auto* unscaled = make<eng::TrailRenderer>("Unscaled");
    unscaled->useUnscaledTime = true;
    scaled->time = unscaled->time = 0.4f;
    eng::Time::setTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) {
        for (auto* t : {scaled, unscaled})
            t->transform().setPosition({0, 0, static_cast<float>(i)});
        frames(1);
    }
    // Frozen game time keeps every point; real time lets those older than 0.4 s go.
    EXPECT_EQ(scaled->positionCount(), 30u);
    EXPECT_NEAR(static_cast<double>(unscaled->positionCount()), 0.4 * 60.0 + 1.0, 1.0);
}

TEST_F(RenderTest, ParticleBurstsRateLifetimeAndStopping) {
    auto* ps = make<eng::ParticleSystem>("Burst");
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {{0.0f, 30, 1, 0.1f}, {0.5f, 10, 2, 0.2f}};
    ps->startLifetime = {2.0f, 2.0f};
    ps->randomSeed = 42;
    frames(1);  // onEnable played it (playOnAwake); the first step fires the first burst
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 30);
    for (int i = 0; i < 45; ++i)
        ps->simulate(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 50);  // both cycles of the second burst by 0.77 s
    for (int i = 0; i < 90; ++i)
        ps->simulate(1.0f / 60.0f);
    EXPECT_FALSE(ps->isEmitting());      // duration over, not looping
    EXPECT_EQ(ps->particleCount(), 20);  // the first burst lived its 2 s
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());

    // Rate: 10 a second for a second.
    ps->bursts.clear();
    ps->rateOverTime = 10.0f;
    ps->play();
    for (int i = 0; i < 60; ++i)
        ps->simulate(1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    // Switching the object off stops and clears it; on again plays it from the start.
    ps->play();
    ps->simulate(0.5f);
    ps->gameObject().setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject().setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.0f, 1e-6f);
}

TEST_F(RenderTest, ParticlesTakeTheStartColourOfTheirBirthAndFallWithGravity) {
    auto* ps = make<eng::ParticleSystem>("Sparks", {0, 5, 0});
    ps->playOnAwake = false;
    ps->looping = true;
    ps->rateOverTime = 0.0f;
    ps->startSpeed = 0.0f;
    ps->startLifetime = 10.0f;
    ps->gravityModifier = 1.0f;
    ps->simulationSpace = eng::SimulationSpace::World;
    ps->shape = eng::ParticleShape::Point;
    frames(1);
    ps->startColor = Color::red();
    ps->emit(1);
    ps->startColor = Color::green();  // changed at run time: new particles only
    ps->emit(1);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->colorOf(ps->particles()[0]), Color::red());
    EXPECT_EQ(ps->colorOf(ps->particles()[1]), Color::green());
    for (int i = 0; i < 50; ++i)
        ps->simulate(0.01f);
    // Half a second of free fall from rest: about g t² / 2 = 1.23 down.
    EXPECT_NEAR(ps->worldPosition(ps->particles()[0]).y, 5.0f - 0.5f * 9.81f * 0.25f, 0.06f);

    // A ground plane stops the fall and bounces them.
    eng::GameObject* ground = eng::World::instance().create("Ground", nullptr);
    ground->transform().setPosition({0, 4.5f, 0});
    ps->setCollisionPlane(&ground->transform());
    ps->bounce = 0.5f;
    for (int i = 0; i < 100; ++i)
        ps->simulate(0.01f);
    for (const auto& p : ps->particles())
        EXPECT_GE(ps->worldPosition(p).y, 4.5f - 1e-4f);
}

TEST_F(RenderTest, ParticlesFollowUnscaledTimeWhenAsked) {
    auto* scaled = make<eng::ParticleSystem>("Scaled");
    auto* real = make<eng::ParticleSystem>("Real");
    for (auto* ps : {scaled, real}) {
        ps->rateOverTime = 60.0f;
        ps->startLifetime = 100.0f;
    }
    real->useUnscaledTime = true;
    eng::Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_NEAR(real->particleCount(), 60, 1);
}

TEST_F(RenderTest, FlatSpritesLieInTheirPlaneAndBillboardsFaceTheCamera) {
    auto* ring = make<eng::SpriteRenderer>("Ring", {2, 0.01f, 3}, {90, 0, 0});
    ring->size = {2, 2};
    const eng::Bounds b = ring->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);

    eng::CameraView view = eng::CameraView::make(glm::mat4(1.0f), glm::mat4(1.0f), -1);
    ring->billboard = true;
    glm::vec3 c[4];
    ring->corners(&view, c);
    EXPECT_NEAR(c[0].z, c[2].z, 1e-5f);  // upright, facing the camera along z
    EXPECT_NEAR(glm::distance(c[0], c[1]), 2.0f, 1e-4f);
}

}  // namespace
