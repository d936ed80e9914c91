// The shattered box template breaking up on its own: pieces fly back and sideways, a piece on
// the ground stays on it, every throw ends after 0.8 s and every piece is gone after 0.95 s.
#include <gtest/gtest.h>

#include "engine/assets/content_paths.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/meta/shattered_lucky_box.h"

namespace {

class ShatteredBox : public ::testing::Test {
  protected:
    void SetUp() override { eng::Engine::instance().shutdown(); }
    void TearDown() override { eng::Engine::instance().shutdown(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Engine::instance().frame(1.0 / 60.0);
    }
    // The box's pieces that still exist.
    static int Pieces(const striker::ShatteredLuckyBoxController& box) {
        int n = 0;
        for (const auto& p : box.piece)
            n += p && !p->isDestroyed() ? 1 : 0;
        return n;
    }
};

TEST_F(ShatteredBox, PiecesFlyBackAndAreGoneAfterTheirShrink) {
    eng::Random::seed(5);
    eng::GameObject* box = eng::instantiate(eng::TemplateCache::instance().get("ShatteredLuckyBox"),
                                            glm::vec3(0.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(box, nullptr);
    auto* shatter = box->getComponent<striker::ShatteredLuckyBoxController>();
    ASSERT_NE(shatter, nullptr);
    ASSERT_EQ(shatter->piece.size(), 8u);
    std::vector<glm::vec3> start;
    for (const auto& p : shatter->piece)
        start.push_back(p->transform().position());
    Frames(30);  // half a second
    for (std::size_t i = 0; i < start.size(); ++i) {
        // Thrown backwards by its height (the lowest pieces stand 0.25 up).
        EXPECT_LT(shatter->piece[i]->transform().position().z, start[i].z - 0.05f) << i;
    }
    EXPECT_EQ(Pieces(*shatter), 8);
    Frames(24);  // 0.9 s: shrunk almost away, still there
    EXPECT_EQ(Pieces(*shatter), 8);
    for (const auto& p : shatter->piece)
        EXPECT_LT(p->transform().localScale().x, 0.05f);
    Frames(6);  // 1.0 s: removed
    EXPECT_EQ(Pieces(*shatter), 0);
}

TEST_F(ShatteredBox, APieceOnTheGroundOnlyMovesSideways) {
    eng::Random::seed(9);
    eng::GameObject* box = eng::instantiate(eng::TemplateCache::instance().get("ShatteredLuckyBox"),
                                            glm::vec3(0.0f, -0.25f, 0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(box, nullptr);
    auto* shatter = box->getComponent<striker::ShatteredLuckyBoxController>();
    // The lower pieces now sit at height 0.
    std::vector<std::pair<eng::GameObject*, glm::vec3>> low;
    for (const auto& p : shatter->piece) {
        if (std::abs(p->transform().position().y) < 1e-4f)
            low.emplace_back(p.get(), p->transform().position());
    }
    ASSERT_FALSE(low.empty());
    Frames(20);
    for (const auto& [piece, from] : low) {
        const glm::vec3 now = piece->transform().position();
        EXPECT_NEAR(now.y, 0.0f, 1e-4f);
        EXPECT_NEAR(now.z, from.z, 1e-4f);
    }
}

}  // namespace
