// Clips that animate interface properties: the shipped screen clips fade a screen in and out in
// real time while the game is paused, and every interface property reaches what is drawn.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "../anim/anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

// Both tests run on this fixture. The second builds its own target objects and leaves group and
// panel null; only makeScreen sets them, so drawnAlpha and the fade checks need it to run first.
class AnimatedUiTest : public UiTest {
  protected:
    void TearDown() override {
        // The time scale is shared by the whole process and the pause test sets it to zero.
        // Resetting it here also covers a test that an ASSERT ended early, so the next one does
        // not start paused.
        eng::Time::setTimeScale(1.0f);
        UiTest::TearDown();
    }
    // A screen as the game builds them: a full-canvas group with a panel image inside.
    eng::GameObject* makeScreen() {
        // Anchors from (0, 0) to (1, 1) with a zero size stretch the screen over the canvas, while
        // the panel's anchors meet in the middle and give it a fixed 400 x 300.
        eng::GameObject* screen =
            element("Screen", makeCanvas(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        group = screen->addComponent<eng::CanvasGroup>();
        panel =
            element("Panel", screen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}})
                ->addComponent<eng::Image>();
        return screen;
    }
    // The alpha the panel is drawn with this frame (0 when nothing is drawn).
    float drawnAlpha() const {
        // The panel is the only graphic on the screen, so the first vertex is one of its corners.
        // A fully faded group leaves the list empty, and front() on an empty vector is undefined,
        // hence the check before it.
        const auto& list = eng::UiDrawList::current();
        return list.vertices.empty() ? 0.0f : list.vertices.front().color.a;
    }
    eng::CanvasGroup* group = nullptr;
    eng::Image* panel = nullptr;
};

TEST_F(AnimatedUiTest, ScreenOpensAndClosesWithFadesInRealTimeWhilePaused) {
    const auto* controller =
        eng::AssetDatabase::instance().find<eng::AnimatorController>("ScreenAnimator");
    ASSERT_NE(controller, nullptr);
    eng::GameObject* screen = makeScreen();
    auto* animator = screen->addComponent<eng::Animator>();
    animator->controller = controller;
    animator->unscaledTime = true;
    // With scaled time stopped, only the animator's unscaledTime flag lets the clips advance in
    // the frames below.
    eng::Time::setTimeScale(0.0f);
    frames(1);

    animator->setTrigger("Open");
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "Open");
    EXPECT_LT(group->alpha, 0.2f);
    float last = group->alpha, biggest = 0.0f;
    for (int i = 0; i < 20; ++i) {  // 1/3 s, longer than the clip
        frames(1);
        EXPECT_GE(group->alpha, last - 1e-5f) << "frame " << i;
        last = group->alpha;
        // The overshoot shows only in the middle of the clip, so the largest scale is collected on
        // the way; the last frame is back at 1.
        biggest = std::max(biggest, screen->transform().localScale().x);
    }
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(drawnAlpha(), 1.0f);
    EXPECT_GT(biggest, 1.01f);  // the pop overshoots a little
    EXPECT_NEAR(screen->transform().localScale().x, 1.0f, 1e-4f);

    animator->setTrigger("Close");
    frames(6);  // 0.1 s: halfway
    EXPECT_GT(group->alpha, 0.05f);
    EXPECT_LT(group->alpha, 0.95f);
    // What is drawn is the group's alpha times the image's own, so this holds at whatever point of
    // the fade the sixth frame lands.
    EXPECT_NEAR(drawnAlpha(), group->alpha * panel->color.a, 1e-4f);
    frames(8);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(drawnAlpha(), 0.0f);
    EXPECT_FALSE(eng::log::contains("not there", eng::log::Level::Warning));
}

TEST_F(AnimatedUiTest, InterfacePropertiesFollowTheirTracks) {
    // Both lists need the same length, since v() below reads them with one index: one number for a
    // float, two for a position, four for a colour.
    struct Case {
        const char* property;
        std::vector<float> from, to;  // keys at 0 and at 1 s
    };
    const Case cases[] = {
        {"CanvasGroup.alpha", {1.0f}, {0.0f}},
        {"Image.color", {1, 0, 0, 1}, {0, 0, 1, 0.5f}},
        {"Image.color.a", {1.0f}, {0.25f}},
        {"Text.color", {1, 1, 1, 1}, {0, 1, 0, 1}},
        {"Text.color.a", {1.0f}, {0.0f}},
        {"RectTransform.anchoredPosition", {0, 0}, {100, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // A negative index means the name is not a known property; the test stops there, as no
        // track could drive it.
        ASSERT_GE(eng::AnimatedProperties::find(c.property), 0);
        nlohmann::json from = c.from, to = c.to;  // [time, values...]
        // Puts the key time in front of the values: the anchoredPosition case becomes [0, 0, 0]
        // and [1, 100, -40].
        from.insert(from.begin(), 0.0f);
        to.insert(to.begin(), 1.0f);
        std::vector<std::string> errors;
        // The controller's state finds its clip by name, so each case builds a name of its own
        // from the property.
        const std::string name = std::string("Clip_") + c.property;
        nlohmann::json track = {{"path", "Target"}, {"property", c.property}};
        track["keys"] = nlohmann::json::array({from, to});
        nlohmann::json clip = {{"length", 1.0f}};
        // The explicit array() keeps a single track wrapped in a list; a bare one-element brace
        // list may be taken as the element itself.
        clip["tracks"] = nlohmann::json::array({track});
        addAsset<eng::AnimationClip>("AnimationClip", name, clip, &errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        const auto* controller = addAsset<eng::AnimatorController>(
            "AnimatorController", name + "Controller",
            {{"defaultState", "Play"},
             {"states", nlohmann::json::array({{{"name", "Play"}, {"clip", name}}})}},
            &errors);
        ASSERT_TRUE(errors.empty()) << errors.front();

        eng::GameObject* canvas = makeCanvas();
        eng::GameObject* root =
            element("Root", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // The name must match the track's path, which is looked up from Root, where the animator
        // sits.
        eng::GameObject* target = element("Target", root, {});
        auto* g = target->addComponent<eng::CanvasGroup>();
        // A Text property needs a Text to land on; the other cases get an Image. The shared
        // Graphic pointer lets one colour check serve both.
        eng::Graphic* graphic = std::string(c.property).starts_with("Text")
                                    ? static_cast<eng::Graphic*>(target->addComponent<eng::Text>())
                                    : target->addComponent<eng::Image>();
        auto* rt = target->getComponent<eng::RectTransform>();
        auto* animator = root->addComponent<eng::Animator>();
        animator->controller = controller;
        frames(30);  // about half of the one-second clip

        // Expected values come from the animator's own time, so the exact frame the clip began on
        // does not matter. The bounds keep the sample clear of both keys.
        const float t = animator->normalizedTime();
        ASSERT_GT(t, 0.3f);
        ASSERT_LT(t, 0.7f);
        // Straight interpolation between the two keys: Image.color.a at t = 0.5 gives 1 + (0.25 -
        // 1) * 0.5 = 0.625.
        const auto v = [&](std::size_t i) { return c.from[i] + (c.to[i] - c.from[i]) * t; };
        const std::string property = c.property;
        if (property == "CanvasGroup.alpha") {
            EXPECT_NEAR(g->alpha, v(0), 1e-3f);
        } else if (property.ends_with(".color.a")) {
            EXPECT_NEAR(graphic->color.a, v(0), 1e-3f);
            EXPECT_FLOAT_EQ(graphic->color.r, 1.0f);  // the tint stays
        } else if (property.ends_with(".color")) {
            const eng::math::Color want{v(0), v(1), v(2), v(3)};
            EXPECT_LT(glm::distance(graphic->color.toVec4(), want.toVec4()), 1e-3f);
        } else {
            EXPECT_LT(glm::distance(rt->anchoredPosition, glm::vec2(v(0), v(1))), 0.01f);
            // Written through to the pose this frame, not only at the next layout.
            EXPECT_LT(
                glm::distance(glm::vec2(target->transform().localPosition()), rt->anchoredPosition),
                1e-3f);
        }
        // Removed at once, so the next case starts without this target or its running animator.
        world.destroyImmediate(canvas);
    }
}

}  // namespace
