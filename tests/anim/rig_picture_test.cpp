// A picture of the RigDemo fixture scene from the real program in a real window (under Xvfb
// when there is no display): the rigs are drawn in their kit where the camera maths puts them,
// and the goalkeeper's dive carries the body away from its ground ring.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <string>

#include "../support/picture.h"
#include "anim_fixture.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/texture_library.h"

namespace {

using picture::Rgb;

bool isShirt(Rgb c) {
    return c.b > 160 && c.b > c.r + 80 && c.b > c.g + 20;
}
bool isSkin(Rgb c) {
    return c.r > 170 && c.r > c.g + 15 && c.g > c.b + 15;
}
bool isRing(Rgb c) {
    return c.r > 190 && c.g > 200 && c.b > 190;
}

class RigPictureTest : public AnimTest {
  protected:
    // Long enough for the held poses (wind-up, the dive at a third of its speed) to settle.
    static constexpr int kFrames = 90;

    static void SetUpTestSuite() { shot_.takeOnce("RigDemo", kFrames); }
    void SetUp() override {
        AnimTest::SetUp();
        if (!shot_.skip.empty())
            GTEST_SKIP() << shot_.skip;
        ASSERT_TRUE(shot_.ready()) << shot_.failure;
        // The same scene headless gives the camera maths and the held poses.
        ASSERT_TRUE(eng::SceneManager::instance().loadNow("RigDemo"));
        frames(kFrames);
        camera_ = eng::Camera::main();
        ASSERT_NE(camera_, nullptr);
    }
    Rgb at(glm::vec2 s) { return shot_.at(s.x, s.y); }
    glm::vec2 screen(glm::vec3 world) const {
        const glm::vec3 s = camera_->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Pixels within `radius` of a world point's image that pass `rule`.
    template <class Rule>
    int countAround(glm::vec3 world, int radius, Rule rule) {
        const glm::vec2 c = screen(world);
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                n += rule(at(c + glm::vec2(dx, dy))) ? 1 : 0;
        return n;
    }
    glm::vec3 bone(const char* character, const char* name) const {
        eng::GameObject* go = world.find(character);
        EXPECT_NE(go, nullptr) << character;
        eng::Transform* t = go ? go->transform().findDeep(name) : nullptr;
        EXPECT_NE(t, nullptr) << character << "/" << name;
        return t ? t->position() : glm::vec3(0.0f);
    }

    static inline picture::Shot shot_;
    eng::Camera* camera_ = nullptr;
};

TEST_F(RigPictureTest, ShirtsHeadsAndRingsAreWhereTheCameraPutsTheCharacters) {
    ASSERT_EQ(shot_.image.width, 540);
    ASSERT_EQ(shot_.image.height, 960);
    for (const char* who : {"Striker", "Kicker", "Scorer", "Winner"}) {
        // 9 x 9 pixels round the middle of the shirt: mostly shirt colour.
        EXPECT_GT(countAround(bone(who, "TorsoMesh"), 4, isShirt), 40) << who;
    }
    // The striker faces the camera: a skin-coloured face under the hair.
    eng::Transform& striker = world.find("Striker")->transform();
    const glm::vec3 face =
        bone("Striker", "HeadMesh") + striker.forward() * 0.2f - glm::vec3(0, 0.1f, 0);
    EXPECT_GT(countAround(face, 2, isSkin), 12);
    // The ground ring shows in front of and beside the feet.
    int ring = 0;
    for (glm::vec3 d : {glm::vec3(0, 0, -1), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0),
                        glm::vec3(0.7f, 0, -0.7f), glm::vec3(-0.7f, 0, -0.7f)})
        ring += countAround(striker.position() + 0.52f * d, 1, isRing) > 0 ? 1 : 0;
    EXPECT_GE(ring, 4);
}

TEST_F(RigPictureTest, TheKeepersDiveCarriesTheBodyAwayFromItsRing) {
    eng::Transform& keeper = world.find("Keeper")->transform();
    // The body is away from the root, where the rest pose would have the shirt ...
    EXPECT_LT(countAround(keeper.position() + glm::vec3(0, 1.05f, 0), 3, isShirt), 5);
    // ... and is to the keeper's left: in the air, on the ground or getting up (slow frames).
    const glm::vec3 left = keeper.transformDirection({-1, 0, 0});
    int shirt = 0;
    for (float d = 1.0f; d <= 2.4f; d += 0.2f)
        for (float h = 0.15f; h <= 1.2f; h += 0.25f)
            shirt += countAround(keeper.position() + left * d + glm::vec3(0, h, 0), 2, isShirt);
    EXPECT_GT(shirt, 10);
    // Its ring stays at the root.
    EXPECT_GT(countAround(keeper.position() + glm::vec3(0, 0, -0.52f), 2, isRing), 0);
}

}  // namespace
