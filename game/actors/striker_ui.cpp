/*
 * Gives play code a way to the interface through free functions that look the screens up from
 * The::GameUI on each call and keep no pointers. A missing screen or object makes a call do
 * nothing, or return null or false. The menu's tutorial object decides whether the hand shows:
 * ShowTutorialHand switches both, and PlaceTutorialHand copies the object's state to the hand
 * before positioning it.
 */
#include "game/actors/striker_ui.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/core/the.h"
#include "game/ui/debug_menu.h"
#include "game/ui/game_ui.h"
#include "game/ui/in_game_ui.h"
#include "game/ui/main_menu.h"
#include "game/util/ui_util.h"

namespace striker {
namespace {
const Screens* AllScreens() {
    const GameUI* ui = The::GameUI.get();
    return ui ? &ui->screens : nullptr;
}

// Accepts null and skips objects already in the wanted state, so repeated hand placement does not
// keep calling setActive.
void SetActive(eng::GameObject* object, bool active) {
    if (object && object->activeSelf() != active)
        object->setActive(active);
}
}  // namespace

InGameUI* InGame() {
    const Screens* s = AllScreens();
    return s ? s->inGameUI.get() : nullptr;
}

void HideReleaseHint() {
    if (InGameUI* ui = InGame())
        SetActive(ui->releaseObject.get(), false);
}

eng::GameObject* TutorialHand() {
    const Screens* s = AllScreens();
    const MainMenu* menu = s ? s->mainMenu.get() : nullptr;
    return menu ? menu->tutorialObject.get() : nullptr;
}

void PlaceTutorialHand(glm::vec3 world, glm::vec3 aim, float pull) {
    // Canvas units above the striker's feet, so the hand does not cover the striker.
    constexpr float kAbove = 100.0f;
    InGameUI* display = InGame();
    eng::GameObject* hand = display ? display->tutorialHand.get() : nullptr;
    const GameUI* ui = The::GameUI.get();
    const eng::RectTransform* canvas = ui ? ui->canvasRectTransform.get() : nullptr;
    if (!hand || !canvas)
        return;
    // The menus show and hide the hint on their own; the hand follows it into play.
    const eng::GameObject* hint = TutorialHand();
    // A missing hint counts as hidden, so the hand is switched off too.
    SetActive(hand, hint && hint->activeSelf());
    const glm::vec2 at = UI::WorldToCanvas(nullptr, world, *canvas, false);
    if (auto* rect = hand->getComponent<eng::RectTransform>())
        rect->setAnchoredPosition(at + glm::vec2(0.0f, kAbove));
    if (eng::RectTransform* finger = display->tutorialFinger.get()) {
        // The slingshot pulls away from the shot.
        const glm::vec2 back = at - UI::WorldToCanvas(nullptr, world + aim, *canvas, false);
        const float length = glm::length(back);
        // Rescales back to the length of pull: with back (0, -50) and pull 80 the finger sits at
        // (0, -80). When both points project to almost the same spot there is no direction to use,
        // and the finger rests at zero instead of dividing by a tiny length.
        finger->setAnchoredPosition(length > 1e-3f ? back * (pull / length) : glm::vec2(0.0f));
    }
}

void ShowTutorialHand(bool show) {
    // Switching only the hand would not last, since the next PlaceTutorialHand sets it from this
    // object again.
    SetActive(TutorialHand(), show);
    if (InGameUI* display = InGame())
        SetActive(display->tutorialHand.get(), show);
}

void ShowArcTutorial() {
    if (InGameUI* ui = InGame()) {
        ui->Open(false, true);
        if (eng::Animator* hint = ui->arcTutorial.get())
            SetActive(&hint->gameObject(), true);
    }
}

void PlayWarningArcTutorial() {
    if (InGameUI* ui = InGame())
        ui->PlayWarningArcTutorial();
}

void HideArcTutorial() {
    if (InGameUI* ui = InGame())
        ui->HideArcTutorial();
}

void HideIndicators() {
    if (InGameUI* ui = InGame()) {
        for (const auto& indicator : ui->indicators)
            SetActive(indicator.get(), false);
    }
}

bool DebugMenuOpen() {
    const Screens* s = AllScreens();
    const DebugMenu* menu = s ? s->debugMenu.get() : nullptr;
    // Without a debug menu the answer is false, the same as a closed one.
    return menu && menu->menuOpen;
}

}  // namespace striker
