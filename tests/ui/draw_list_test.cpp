/*
 * Checks the list of triangles and commands that the interface hands to the renderer, without
 * looking at rendered pixels. Each test builds widgets on a canvas, runs frames and then reads the
 * shared list, which is filled anew by each frame. The first tests compare it with numbers worked
 * out by hand for a 540 x 960 window and a canvas scale of 0.5. The last one needs no such
 * numbers: it compares a long-lived set of widgets with a newly built twin in the same list.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/model_preview.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using Kind = eng::UiDrawCommand::Kind;

class DrawListTest : public UiTest {
  protected:
    eng::Image* image(eng::GameObject* parent, const std::string& name, Layout l,
                      eng::math::Color c = eng::math::Color::white()) {
        auto* img = element(name, parent, l)->addComponent<eng::Image>();
        img->color = c;
        return img;
    }
    // Bound once and read after each run of frames. The contents change with every frame, so look
    // commands and vertices up again instead of holding on to them.
    const eng::UiDrawList& list = eng::UiDrawList::current();
};

TEST_F(DrawListTest, GraphicsBecomeBatchedTrianglesInWindowPixelsInHierarchyOrder) {
    eng::GameObject* canvas = makeCanvas();
    eng::GameObject* panel =
        element("panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* group = panel->addComponent<eng::CanvasGroup>();
    image(panel, "back", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    image(panel, "bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {200, 100}},
          {1, 0, 0, 1});
    auto* label =
        element("label", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}})
            ->addComponent<eng::Text>();
    label->text = "Hi";
    // It has no texture, like the first two images, but the label lies between them in the
    // hierarchy. Joining their batch would draw it under the text, so it needs a command of its
    // own.
    image(panel, "over", {});
    frames(1);

    ASSERT_EQ(list.commands.size(), 3u);  // two plain images, the text, the last image
    EXPECT_EQ(list.commands[0].texture, nullptr);
    // Two images of two triangles each: 2 * 6 = 12 indices in one command.
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, &eng::Font::atlas());
    EXPECT_EQ(list.commands[2].texture, nullptr);
    EXPECT_EQ(list.commands[2].firstIndex,
              list.commands[1].firstIndex + list.commands[1].indexCount);
    // The first image's corners in window pixels (canvas scale 0.5 around (270, 480)).
    EXPECT_EQ(list.vertices[0].position, glm::vec2(220, 455));
    // At scale 0.5 the 200 x 100 image covers 100 x 50 pixels, so it runs from (220, 455) to (320,
    // 505). Vertices 0 and 2 are opposite corners.
    EXPECT_EQ(list.vertices[2].position, glm::vec2(320, 505));
    // Each plain image takes four vertices, so number 4 is the first corner of the red bar.
    EXPECT_EQ(list.vertices[4].color, (eng::math::Color{1, 0, 0, 1}));

    group->alpha = 0.5f;
    frames(1);
    EXPECT_FLOAT_EQ(list.vertices[4].color.a, 0.5f);
    group->alpha = 0.0f;  // nothing drawn, nothing left over from last frame
    frames(1);
    EXPECT_TRUE(list.commands.empty());
    EXPECT_TRUE(list.vertices.empty());

    group->alpha = 1.0f;
    eng::Engine::instance().shutdown();
    EXPECT_TRUE(list.commands.empty());  // no stale pointers into a reset world
}

TEST_F(DrawListTest, TintsClipsAndModelPreviewsAreInTheList) {
    eng::GameObject* canvas = makeCanvas();
    eng::GameObject* view =
        element("view", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    view->addComponent<eng::RectMask>();
    // Twice as wide as the masked view around it, so the mask has something to cut off.
    auto* buttonImage =
        image(view, "buy", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 100}});
    auto* button = buttonImage->gameObject().addComponent<eng::Button>();
    button->interactable = false;
    button->disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    eng::GameObject* model = world.create("ballModel");
    auto* preview =
        element("preview", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {300, 300}})
            ->addComponent<eng::ModelPreview>();
    preview->model = model;
    preview->distance = 2.5f;
    frames(1);

    ASSERT_EQ(list.commands.size(), 2u);
    const eng::UiDrawCommand& tinted = list.commands[0];
    // The clip is the view's rectangle, not the image's: 400 x 200 halved is 200 x 100, centred on
    // (270, 480), which puts its corner at (170, 430).
    EXPECT_EQ(tinted.clip, glm::vec4(170, 430, 200, 100));
    EXPECT_EQ(list.vertices[0].color, (eng::math::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    const eng::UiDrawCommand& shown = list.commands[1];
    EXPECT_EQ(shown.kind, Kind::ModelPreview);
    EXPECT_EQ(shown.model.get(), model);
    // 400 units up is 200 pixels, so the centre is (270, 680); a 150-pixel square around it starts
    // at (195, 605).
    EXPECT_EQ(shown.rect, glm::vec4(195, 605, 150, 150));
    EXPECT_FLOAT_EQ(shown.previewDistance, 2.5f);
    // The preview hangs from the canvas and not from the masked view; a zero rectangle stands for
    // no clipping.
    EXPECT_EQ(shown.clip, glm::vec4(0.0f));

    // Re-enabling eases back to the normal colour over the fade time (real time).
    button->interactable = true;
    frames(30);
    EXPECT_NEAR(list.vertices[0].color.a, 1.0f, 1e-3f);
}

// Widgets keep their geometry between frames: whatever is changed on one that was drawn before
// must show in the next frame exactly as on a fresh copy made with the new values (drawn beside it
// in a second canvas, so the two halves of the list must be the same).
class KeptGeometryTest : public DrawListTest {
  protected:
    // Everything the test varies about a widget, held as one value, so the live widgets and their
    // twin can be given exactly the same state.
    struct Look {
        std::string text = "Go 10";
        int fontSize = 40;
        eng::math::Color textColor = eng::math::Color::white();
        bool outline = true;
        eng::math::Color outlineColor{0.0f, 0.0f, 0.0f, 0.8f};
        float outlineWidth = 4.0f;
        eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
        eng::math::Color imageColor{0.2f, 0.6f, 0.2f, 1.0f};
        float cornerRadius = 0.0f;
        eng::Image::Type imageType = eng::Image::Type::Simple;
        float fillAmount = 1.0f;
        glm::vec2 panelSize{400.0f, 300.0f};
        glm::vec2 labelAt{0.0f, 0.0f};
        glm::vec3 labelScale{1.0f};
        float alpha = 1.0f;
        eng::math::Color tint = eng::math::Color::white();
    };
    // Plain pointers to objects that belong to the world; they must not be used after the canvas
    // is destroyed.
    struct Widgets {
        eng::GameObject* canvas = nullptr;
        eng::CanvasGroup* group = nullptr;
        eng::RectTransform* panel = nullptr;
        eng::Image* image = nullptr;
        eng::Text* label = nullptr;
    };

    // The live widgets and each twin go through this same function, so they have the same objects
    // in the same order, and their vertices can be paired by index.
    Widgets build(const Look& look) {
        Widgets w;
        w.canvas = makeCanvas();
        eng::GameObject* panel = element("panel", w.canvas, {});
        w.panel = &rectOf(panel);
        w.group = panel->addComponent<eng::CanvasGroup>();
        w.image = image(panel, "back", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // Stretched over the panel but 100 units shorter: 400 x 200 inside the default 400 x 300.
        // A new panel size therefore changes the label's rectangle too.
        w.label = element("label", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -100}})
                      ->addComponent<eng::Text>();
        apply(look, w, false);
        return w;
    }
    // `moveDirectly`: the label is moved on its Transform, as animations do.
    static void apply(const Look& look, Widgets& w, bool moveDirectly) {
        // Writes all the fields each time, changed or not, so a step differs from the one before
        // only in what its change touched.
        w.label->text = look.text;
        w.label->fontSize = look.fontSize;
        w.label->color = look.textColor;
        w.label->outline = look.outline;
        w.label->outlineColor = look.outlineColor;
        w.label->outlineWidth = look.outlineWidth;
        w.label->alignment = look.alignment;
        w.image->color = look.imageColor;
        w.image->cornerRadius = look.cornerRadius;
        w.image->imageType = look.imageType;
        w.image->fillAmount = look.fillAmount;
        w.panel->setSize(look.panelSize);
        eng::RectTransform& label = rectOf(&w.label->gameObject());
        // Live widgets take the Transform route and twins the anchored one, so the comparison also
        // proves that both routes draw the label in the same place.
        if (moveDirectly) {
            // The label stretches over the panel with its pivot at the centre, so its anchored
            // position is its local position.
            label.transform().setLocalPosition({look.labelAt.x, look.labelAt.y, 0.0f});
        } else {
            label.setAnchoredPosition(look.labelAt);
        }
        label.transform().setLocalScale(look.labelScale);
        w.group->alpha = look.alpha;
        w.image->setStateTint(look.tint);
    }
};

TEST_F(KeptGeometryTest, EveryChangeOfADrawnWidgetShowsInTheNextFrame) {
    using Color = eng::math::Color;
    // The changes add up, so their order matters: the outline's colour and width come before it is
    // switched off, and the fill amount comes after the image becomes Filled. The other way round,
    // those steps would have nothing to show.
    const std::pair<const char*, void (*)(Look&)> changes[] = {
        {"text", [](Look& l) { l.text = "Go 11"; }},
        {"longer text", [](Look& l) { l.text = "A much longer label that wraps"; }},
        {"font size", [](Look& l) { l.fontSize = 60; }},
        {"text colour",
         [](Look& l) {
             l.textColor = Color{1, 0.8f, 0, 1};
         }},
        {"outline colour",
         [](Look& l) {
             l.outlineColor = Color{0.5f, 0, 0, 1};
         }},
        {"outline width", [](Look& l) { l.outlineWidth = 8.0f; }},
        {"outline off", [](Look& l) { l.outline = false; }},
        {"alignment", [](Look& l) { l.alignment = eng::TextAnchor::UpperLeft; }},
        {"image colour",
         [](Look& l) {
             l.imageColor = Color{0.9f, 0.1f, 0.1f, 0.5f};
         }},
        {"corner radius", [](Look& l) { l.cornerRadius = 40.0f; }},
        {"filled", [](Look& l) { l.imageType = eng::Image::Type::Filled; }},
        {"fill amount", [](Look& l) { l.fillAmount = 0.35f; }},
        {"panel size",
         [](Look& l) {
             l.panelSize = {600.0f, 200.0f};
         }},
        {"label moved",
         [](Look& l) {
             l.labelAt = {30.0f, -20.0f};
         }},
        {"label scaled", [](Look& l) { l.labelScale = glm::vec3(1.3f); }},
        {"group alpha", [](Look& l) { l.alpha = 0.4f; }},
        {"state tint",
         [](Look& l) {
             l.tint = Color{0.5f, 0.5f, 0.5f, 1};
         }},
    };
    Look look;
    Widgets live = build(look);
    // The widgets must have been drawn once before the first change, or there would be no kept
    // geometry to go stale.
    frames(1);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change(look);
        apply(look, live, true);
        // Built after the live canvas, so its vertices form the second half of the list.
        const Widgets fresh = build(look);
        frames(1);
        const std::size_t n = list.vertices.size();
        ASSERT_EQ(n % 2, 0u);
        ASSERT_GT(n, 0u);
        bool same = true;
        // Vertex i of the live half is paired with n / 2 + i of the twin: with 200 vertices, 0
        // goes with 100. The loop ends at the first difference.
        for (std::size_t i = 0; i < n / 2 && same; ++i) {
            const eng::UiVertex& a = list.vertices[i];
            const eng::UiVertex& b = list.vertices[n / 2 + i];
            // Positions may differ by rounding, as the two labels were placed by different routes;
            // texture coordinates and colours must match exactly.
            same = glm::all(glm::lessThan(glm::abs(a.position - b.position), glm::vec2(1e-3f))) &&
                   a.uv == b.uv && a.color == b.color;
        }
        EXPECT_TRUE(same);
        // The twin has to be gone before the next change builds another, since a third canvas
        // would break the split into halves. The frame after it also draws the live widgets once
        // more, unchanged.
        world.destroy(fresh.canvas);
        frames(1);
    }
}

}  // namespace
