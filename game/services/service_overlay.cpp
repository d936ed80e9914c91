/*
 * Builds full-screen message panels out of ordinary UI objects in the world. Both show and ask
 * start from panelRoot, which makes a root with its own canvas, a dark backdrop and two labels;
 * ask then adds two buttons whose listeners share one answer routine. A panel from show stays up
 * until its owner passes it to hide, while a dialog from ask destroys itself once answered. No
 * state is kept here between calls, so several panels can exist side by side.
 */
#include "game/services/service_overlay.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace striker::serviceOverlay {
namespace {

constexpr int kOverEverything = 10000;

// With sizeDelta at zero the anchors alone set the rectangle, as fractions of the parent: {0.05,
// 0.42} to {0.95, 0.5} covers 90% of its width and 8% of its height.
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

eng::GameObject* panelRoot(const std::string& name, const std::string& title,
                           const std::string& line) {
    eng::World& world = eng::World::instance();
    eng::GameObject* root = world.create(name);
    root->addComponent<eng::RectTransform>();
    root->addComponent<eng::Canvas>()->sortingOrder = kOverEverything;
    // Marking the root is enough, because the panel, labels and buttons all hang below it.
    world.dontDestroyOnLoad(root);
    eng::GameObject* panel = element("panel", root, {0, 0}, {1, 1});
    panel->addComponent<eng::Image>()->color = eng::math::Color{0.05f, 0.07f, 0.1f, 0.92f};
    label(element("title", panel, {0.05f, 0.52f}, {0.95f, 0.62f}), title, 90, eng::FontStyle::Bold);
    label(element("line", panel, {0.05f, 0.42f}, {0.95f, 0.5f}), line, 48, eng::FontStyle::Normal);
    return root;
}

eng::GameObject* answerButton(const char* name, eng::GameObject* parent, float x0, float x1,
                              const std::string& text, eng::math::Color colour) {
    eng::GameObject* go = element(name, parent, {x0, 0.28f}, {x1, 0.36f});
    auto* image = go->addComponent<eng::Image>();
    image->color = colour;
    image->cornerRadius = 50.0f;
    go->addComponent<eng::Button>();
    label(element("label", go, {0, 0}, {1, 1}), text, 60, eng::FontStyle::Bold);
    return go;
}

}  // namespace

eng::GameObject* show(const std::string& title, const std::string& line) {
    return panelRoot("ServiceOverlay", title, line);
}

eng::GameObject* ask(const std::string& name, const std::string& title, const std::string& line,
                     const std::string& yes, const std::string& no,
                     std::function<void(bool)> answered) {
    eng::GameObject* root = panelRoot(name, title, line);
    // The listeners hold this reference instead of the raw pointer, because a tap can arrive after
    // the dialog has been destroyed.
    const eng::Ref<eng::GameObject> dialog(root);
    auto answer = [dialog, answered](bool accepted) {
        // One answer per dialog: the second button of a double tap finds it gone.
        if (!dialog || dialog->isDestroyed())
            return;
        // Destroyed before the callback runs, so a callback that opens another dialog or leads
        // back here already finds this one gone.
        eng::World::instance().destroy(dialog.get());
        if (answered)
            answered(accepted);
    };
    // Buttons hang from the root, not from the panel, which keeps their paths at dialog name plus
    // button name. Their spans, 0.08 to 0.48 and 0.52 to 0.92, leave a gap of 0.04 in the middle.
    answerButton("acceptButton", root, 0.52f, 0.92f, yes, {0.21f, 0.7f, 0.29f, 1.0f})
        ->getComponent<eng::Button>()
        ->onClick.addListener([answer] { answer(true); });
    answerButton("declineButton", root, 0.08f, 0.48f, no, {0.45f, 0.48f, 0.52f, 1.0f})
        ->getComponent<eng::Button>()
        ->onClick.addListener([answer] { answer(false); });
    return root;
}

void hide(eng::GameObject* overlay) {
    if (overlay)
        eng::World::instance().destroy(overlay);
}

}  // namespace striker::serviceOverlay
