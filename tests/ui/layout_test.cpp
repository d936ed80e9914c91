/*
 * Checks where the layout code puts elements, mostly as window rectangles in pixels measured from
 * the bottom-left. Tests build a canvas and elements through the fixture, change anchors,
 * transforms, window size or group settings, and compare screenRect with numbers worked out by
 * hand. On the usual 540 x 960 window one canvas unit is half a pixel and the canvas centre is
 * pixel (270, 480). Changes to plain fields need a frame before the check so that the layout pass
 * can pick them up, while Transform setters show at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace {

using eng::UiRect;

// Compares within a thousandth of a pixel, since scale and rotation leave small rounding errors.
// The checks don't stop the test, so a wrong rectangle reports each side that differs.
void expectScreenRect(const eng::RectTransform& rt, UiRect want) {
    const UiRect got = rt.screenRect();
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST(CanvasScale, MatchesWidthAndHeightInLogSpace) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // Width and height ratios are blended as logarithms. For 2160 x 960 the ratios are 2 and 0.5,
    // which cancel to 1 at match 0.5, where a plain average would give 1.25. Match 0 takes the
    // width ratio alone, match 1 the height ratio: 2340 / 1920 = 1.21875. A window of size zero
    // gives 1, so nothing is later divided by zero or scaled away.
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f},       {{1080, 1920}, 0.0f, 1.0f}, {{1080, 2340}, 0.0f, 1.0f},
        {{1080, 2340}, 1.0f, 1.21875f}, {{2160, 960}, 0.5f, 1.0f},  {{0, 0}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(eng::Canvas::scaleFactorFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-4f);
    }
}

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsPivotPositionAndSizeGiveTheWindowRectangle) {
    eng::GameObject* canvas = makeCanvas();
    struct Case {
        const char* what;
        Layout layout;
        UiRect pixels;  // on the 540 x 960 window, canvas 1080 x 1920 at scale 0.5
    };
    // Each layout lists anchor min, anchor max, pivot, anchored position and size delta. Where the
    // anchors are apart, the delta is added to the span between them: "stretched across with
    // margins" is 1080 - 100 = 980 units wide, or 490 pixels, starting at 50 units, or pixel 25.
    // Where they coincide, the delta is the size itself.
    const Case cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
         {220, 455, 100, 50}},
        {"stretched over the canvas",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {0, 0, 540, 960}},
        {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {20, -40}, {100, 50}}, {10, 915, 50, 25}},
        {"bottom-right corner",
         {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 200}},
         {385, 5, 150, 100}},
        {"stretched across with margins",
         {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 100}, {-100, 80}},
         {25, 510, 490, 40}},
        {"pivot at the right edge",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {200, 100}},
         {170, 455, 100, 50}},
        {"top band", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}}, {0, 810, 540, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectScreenRect(rectOf(element(c.what, canvas, c.layout)), c.pixels);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectangleScaleAndRotation) {
    eng::GameObject* canvas = makeCanvas();
    eng::GameObject* panel =
        element("panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {400, 200}});
    eng::GameObject* corner = element("corner", panel, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}});
    // Panel spans canvas x 0..400, y -100..100; its top-right corner child x 300..400, y 50..100.
    expectScreenRect(rectOf(corner), {420, 505, 50, 25});

    // Scaling works from the panel's pivot at canvas (200, 0). The child lies 100..200 right of it
    // and 50..100 above, which doubles to 200..400 and 100..200, so its left edge is canvas x 400,
    // pixel 470. No frame is needed, since the rectangle is worked out from the current
    // transforms.
    panel->transform().setLocalScale({2, 2, 1});
    expectScreenRect(rectOf(corner), {470, 530, 100, 50});

    // A quarter turn counter-clockwise about the panel's pivot (canvas (200, 0)).
    panel->transform().setLocalScale({1, 1, 1});
    panel->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The turn maps (x, y) to (-y, x), so the child's offsets 100..200 and 50..100 become
    // -100..-50 and 100..200. Width and height swap to 25 x 50 pixels.
    expectScreenRect(rectOf(corner), {320, 530, 25, 50});

    // Resizing the parent moves anchored children with it.
    panel->transform().setLocalRotation(glm::identity<glm::quat>());
    rectOf(panel).sizeDelta = {600, 200};
    // The panel now spans canvas x -100..500, which puts the child at 400..500. Unlike the
    // transform setters above, sizeDelta is a plain field and takes effect in the next layout
    // pass.
    frames(1);
    expectScreenRect(rectOf(corner), {470, 505, 50, 25});
}

TEST_F(LayoutTest, TransformMovesAndAnchoredPositionWritesStayInStep) {
    eng::GameObject* canvas = makeCanvas();
    eng::GameObject* ball =
        element("ball", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 50}});
    auto& rt = rectOf(ball);
    // Code that moves the Transform directly (a loading bar ball) is read back.
    glm::vec3 local = ball->transform().localPosition();
    // Adds 30 to x alone, so the anchored position should go from (10, 20) to (40, 20). The new z
    // must survive the layout pass, which may write x and y only.
    ball->transform().setLocalPosition({local.x + 30, local.y, -10});
    frames(1);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 40);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 20);
    EXPECT_FLOAT_EQ(ball->transform().localPosition().z, -10);  // depth is left alone
    // Field writes (content, animation) apply at the next layout pass; the setter at once.
    rt.anchoredPosition = {-100, 0};
    frames(1);
    EXPECT_NEAR(ball->transform().position().x, 270 - 50, 1e-3f);
    // No frame follows here, which is the point: the setter must move the Transform itself. 100
    // canvas units are 50 pixels.
    rt.setAnchoredPosition({100, 0});
    EXPECT_NEAR(ball->transform().position().x, 270 + 50, 1e-3f);
}

TEST_F(LayoutTest, CanvasFollowsTheWindowSize) {
    eng::GameObject* canvas = makeCanvas();
    eng::GameObject* full = element("full", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    eng::Input::setScreenSize({1080, 1920});
    frames(1);
    expectScreenRect(rectOf(full), {0, 0, 1080, 1920});
    // Both ratios to 1080 x 1920 are 1 here, so the factor is 1 whatever the match setting.
    EXPECT_FLOAT_EQ(canvas->getComponent<eng::Canvas>()->scaleFactor(), 1.0f);
    eng::Input::setScreenSize({720, 1560});  // taller than 9:16
    frames(1);
    expectScreenRect(rectOf(full), {0, 0, 720, 1560});
    const glm::vec2 size = canvas->getComponent<eng::Canvas>()->size();
    // One factor scales both axes, so the canvas must keep the window's proportions. Checking the
    // ratio keeps the test independent of the match setting.
    EXPECT_NEAR(size.x / size.y, 720.0f / 1560.0f, 1e-4f);
}

TEST_F(LayoutTest, HorizontalLayoutGroupPlacesActiveChildren) {
    eng::GameObject* canvas = makeCanvas();
    eng::GameObject* row =
        element("row", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 200}});
    auto* group = row->addComponent<eng::HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding = {20, 20, 0, 0};
    group->childAlignment = eng::TextAnchor::MiddleCenter;
    eng::GameObject* a = element("a", row, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 40}});
    eng::GameObject* hidden = element("hidden", row, {});
    // The two children have different anchors and pivots on purpose: the group must place their
    // rectangles by size alone, whatever anchors they came with.
    eng::GameObject* b = element("b", row, {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {60, 80}});
    // An inactive child takes neither width nor spacing; counting it would add at least another 10
    // units and shift both neighbours.
    hidden->setActive(false);
    frames(1);
    // Content 100 + 10 + 60 = 170 wide, centred in the row (canvas x -250..250).
    // In pixels: row centre 270; a at canvas -85..15, b at 25..85.
    expectScreenRect(rectOf(a), {270 - 42.5f, 470, 50, 20});
    expectScreenRect(rectOf(b), {270 + 12.5f, 460, 30, 40});

    // Controlled widths are shared evenly, so the original 100 and 60 no longer matter. Height is
    // not controlled, so the children stay 20 and 40 pixels tall.
    group->childControlWidth = group->childForceExpandWidth = true;
    group->childAlignment = eng::TextAnchor::LowerLeft;
    frames(1);
    // (500 - 40 padding - 10 spacing) / 2 = 225 each, from canvas x -230, on the bottom edge.
    expectScreenRect(rectOf(a), {270 - 115, 430, 112.5f, 20});
    expectScreenRect(rectOf(b), {270 - 115 + 112.5f + 5, 430, 112.5f, 40});
}

}  // namespace
