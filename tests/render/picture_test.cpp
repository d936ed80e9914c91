// Pictures of the RenderDemo fixture scene from the real program in a real window (under
// Xvfb when there is no display), checked with pixel rules where the camera maths says
// things are.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "../support/picture.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/texture_library.h"
#include "render_fixture.h"

namespace {

using picture::Rgb;

class PictureTest : public RenderTest {
  protected:
    static void SetUpTestSuite() { shot_.takeOnce("RenderDemo", 12); }
    void SetUp() override {
        RenderTest::SetUp();
        if (!shot_.skip.empty())
            GTEST_SKIP() << shot_.skip;
        ASSERT_TRUE(shot_.ready()) << shot_.failure;
        ASSERT_EQ(shot_.image.width, 540);
        ASSERT_EQ(shot_.image.height, 960);
        // The same scene headless gives the camera maths.
        ASSERT_TRUE(eng::SceneManager::instance().loadNow("RenderDemo"));
        camera_ = eng::Camera::main();
        ASSERT_NE(camera_, nullptr);
    }
    // Pixel at a screen position (origin bottom-left, as the camera maths gives it).
    Rgb at(glm::vec2 screen) { return shot_.at(screen.x, screen.y); }
    Rgb atWorld(glm::vec3 world) {
        const glm::vec3 s = camera_->worldToScreenPoint(world);
        return at({s.x, s.y});
    }
    Rgb atObject(const char* name, glm::vec3 offset = glm::vec3(0.0f)) {
        eng::GameObject* go = eng::World::instance().find(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? atWorld(go->transform().position() + offset) : Rgb{0, 0, 0};
    }

    static inline picture::Shot shot_;
    eng::Camera* camera_ = nullptr;
};

TEST_F(PictureTest, TheFieldIsGreenWithStripes) {
    int greens = 0;
    std::vector<int> g;
    for (float z = -8.0f; z <= 6.0f; z += 0.25f) {
        const Rgb c = atWorld({3.8f, 0.0f, z});  // clear of characters and lines
        if (c.g > c.r + 30 && c.g > c.b + 30)
            ++greens;
        g.push_back(c.g);
    }
    EXPECT_EQ(greens, static_cast<int>(g.size()));
    // Two greens across the field: samples fall clearly into a lighter and a darker group.
    const auto [lo, hi] = std::minmax_element(g.begin(), g.end());
    EXPECT_GT(*hi - *lo, 15);
    const int mid = (*hi + *lo) / 2;
    EXPECT_GT(std::count_if(g.begin(), g.end(), [&](int v) { return v > mid + 4; }), 8);
    EXPECT_GT(std::count_if(g.begin(), g.end(), [&](int v) { return v < mid - 4; }), 8);
}

TEST_F(PictureTest, CharactersAreWhereTheCameraPutsThem) {
    const Rgb enemy = atObject("Enemy");
    EXPECT_GT(enemy.r, 150);
    EXPECT_LT(enemy.g, 90);
    EXPECT_LT(enemy.b, 90);
    const Rgb friendly = atObject("Friendly");
    EXPECT_GT(friendly.b, 150);
    EXPECT_LT(friendly.r, 100);
    // The ground ring around the enemy's feet is red too, the ground inside it green.
    const Rgb ring = atObject("Enemy", {0.0f, -0.99f, -0.72f});
    EXPECT_GT(ring.r, 150);
    EXPECT_GT(ring.r, ring.g + 60);
}

TEST_F(PictureTest, TheOverlayQueueDrawsOverTheLineInFrontOfIt) {
    // The white cross line passes in front of the yellow queue-4000 capsule ...
    const Rgb over = atWorld({0.0f, 1.0f, -2.75f});
    EXPECT_GT(over.r, 180);
    EXPECT_GT(over.g, 130);
    EXPECT_LT(over.b, 110) << "the line was drawn over the overlay capsule";
    // ... and is white where it passes over the grass.
    const Rgb line = atWorld({-1.3f, 1.0f, -2.75f});
    EXPECT_GT(line.r, 200);
    EXPECT_GT(line.b, 200);
}

TEST_F(PictureTest, SkyBallAndParticles) {
    const Rgb sky = at({270.0f, 955.0f});
    EXPECT_GT(sky.b, sky.r);  // blue-ish sky above the stadium
    const Rgb ball = atObject("Ball", {0.0f, 0.18f, 0.0f});
    EXPECT_GT(ball.r + ball.g + ball.b, 3 * 40);  // the ball is drawn, not field green
    EXPECT_FALSE(ball.g > ball.r + 40);
    // The burst over the goal mouth: warm bright pixels above the goal area.
    int warm = 0;
    const glm::vec3 s = camera_->worldToScreenPoint({0.0f, 1.5f, 8.5f});
    for (int dy = -40; dy <= 40; dy += 4)
        for (int dx = -60; dx <= 60; dx += 4) {
            const Rgb c = at({s.x + static_cast<float>(dx), s.y + static_cast<float>(dy)});
            if (c.r > 200 && c.g > 150 && c.b < 170)
                ++warm;
        }
    EXPECT_GT(warm, 3);
}

}  // namespace
