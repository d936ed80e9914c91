#include "game/services/service_overlay.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace striker::serviceOverlay {
namespace {

constexpr int kOverEverything = 10000;

eng::GameObject* element(const char* name, eng::GameObject* parent, glm::vec2 anchorMin,
                         glm::vec2 anchorMax) {
    eng::GameObject* go = eng::World::instance().create(name, &parent->transform());
    auto* rt = go->addComponent<eng::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = {0.0f, 0.0f};
    return go;
}

void label(eng::GameObject* go, const std::string& text, int size, eng::FontStyle style) {
    auto* t = go->addComponent<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = style;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->shadow = true;
}

}  // namespace

eng::GameObject* show(const std::string& title, const std::string& line) {
    eng::World& world = eng::World::instance();
    eng::GameObject* root = world.create("ServiceOverlay");
    root->addComponent<eng::RectTransform>();
    root->addComponent<eng::Canvas>()->sortingOrder = kOverEverything;
    world.dontDestroyOnLoad(root);
    eng::GameObject* panel = element("panel", root, {0, 0}, {1, 1});
    panel->addComponent<eng::Image>()->color = eng::math::Color{0.05f, 0.07f, 0.1f, 0.92f};
    label(element("title", panel, {0.05f, 0.52f}, {0.95f, 0.62f}), title, 90, eng::FontStyle::Bold);
    label(element("line", panel, {0.05f, 0.42f}, {0.95f, 0.5f}), line, 48, eng::FontStyle::Normal);
    return root;
}

void hide(eng::GameObject* overlay) {
    if (overlay)
        eng::World::instance().destroy(overlay);
}

}  // namespace striker::serviceOverlay
