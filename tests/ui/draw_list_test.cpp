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
    image(panel, "over", {});
    frames(1);

    ASSERT_EQ(list.commands.size(), 3u);  // two plain images, the text, the last image
    EXPECT_EQ(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, &eng::Font::atlas());
    EXPECT_EQ(list.commands[2].texture, nullptr);
    EXPECT_EQ(list.commands[2].firstIndex,
              list.commands[1].firstIndex + list.commands[1].indexCount);
    // The first image's corners in window pixels (canvas scale 0.5 around (270, 480)).
    EXPECT_EQ(list.vertices[0].position, glm::vec2(220, 455));
    EXPECT_EQ(list.vertices[2].position, glm::vec2(320, 505));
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
    EXPECT_EQ(tinted.clip, glm::vec4(170, 430, 200, 100));
    EXPECT_EQ(list.vertices[0].color, (eng::math::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    const eng::UiDrawCommand& shown = list.commands[1];
    EXPECT_EQ(shown.kind, Kind::ModelPreview);
    EXPECT_EQ(shown.model.get(), model);
    EXPECT_EQ(shown.rect, glm::vec4(195, 605, 150, 150));
    EXPECT_FLOAT_EQ(shown.previewDistance, 2.5f);
    EXPECT_EQ(shown.clip, glm::vec4(0.0f));

    // Re-enabling eases back to the normal colour over the fade time (real time).
    button->interactable = true;
    frames(30);
    EXPECT_NEAR(list.vertices[0].color.a, 1.0f, 1e-3f);
}

}  // namespace
