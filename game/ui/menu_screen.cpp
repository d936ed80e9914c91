/*
 * Keeps a shared list of the menu screens under one parent and opens, closes and steps back
 * between them. SetupMenuScreens() fills the list and has to run before a lookup by name can find
 * a screen. The calls that take a target hand over to that screen's own Open() and Close(), which
 * share currentMenu, the base for stepping back, and activeScreen, which Open() sets and Close()
 * clears. An animated close ends later, in the Closing() coroutine. Pressed buttons stay locked
 * until their screen opens again.
 */
#include "game/ui/menu_screen.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/reflect.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/the.h"
#include "game/ui/game_ui.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<MenuScreen>("MenuScreen")
        .field("autoOpen", &MenuScreen::autoOpen)
        .field("title", &MenuScreen::title)
        .field("description", &MenuScreen::description)
        .field("defaultSelectable", &MenuScreen::defaultSelectable)
        .field("closePreviousMenu", &MenuScreen::closePreviousMenu)
        .field("autoOrder", &MenuScreen::autoOrder)
        .field("anim", &MenuScreen::anim)
        .field("resetAlphaOnOpen", &MenuScreen::resetAlphaOnOpen)
        .field("closeDuration", &MenuScreen::closeDuration)
        .field("openSound", &MenuScreen::openSound)
        .field("closeSound", &MenuScreen::closeSound)
        .field("canvasGroup", &MenuScreen::canvasGroup)
        .field("repeatableButtons", &MenuScreen::repeatableButtons);

// Seconds SwitchScreens waits for a screen without an animation controller, or without a clip
// named "Close".
constexpr float kNoAnimatorWait = 0.1f;
constexpr float kNoCloseClipWait = 1.0f;

void playSound(const eng::AudioClip* clip) {
    if (!clip)
        return;
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(clip);
}

}  // namespace

// --- registry -----------------------------------------------------------------------------

void MenuScreen::SetupMenuScreens(eng::GameObject& menuParent) {
    // Starting from empty, a repeated setup neither lists a screen twice nor keeps a menu of the
    // earlier parent current.
    screens.clear();
    activeScreen.reset();
    currentMenu.reset();
    for (MenuScreen* s : menuParent.getComponentsInChildren<MenuScreen>(true)) {
        screens.emplace_back(s);
        // Setup may reach a screen before its own awake() has run, so the components are looked up
        // here too.
        s->FindComponents();
        s->LockPressedButtons();
        if (!s->autoOpen) {
            // Set directly instead of through Close(), so hiding the screens at setup plays no
            // sound and no animation.
            s->open = false;
            s->gameObject().setActive(false);
        }
    }
}

// If two screens share a name, the first in the list wins. References that have gone empty are
// skipped.
MenuScreen* MenuScreen::GetByName(const std::string& targetName) {
    for (auto& ref : screens) {
        if (MenuScreen* s = ref.get(); s && s->gameObject().name == targetName)
            return s;
    }
    return nullptr;
}

MenuScreen* MenuScreen::Open(const std::string& targetMenuName, bool useAnimation) {
    MenuScreen* target = GetByName(targetMenuName);
    if (!target) {
        eng::log::error("Can't find menu screen ", targetMenuName);
        return nullptr;
    }
    return Open(target, useAnimation);
}

// Returns null for a missing target and also for the one that is already current. A target outside
// the list is returned without being opened.
MenuScreen* MenuScreen::Open(MenuScreen* targetMenu, bool useAnimation) {
    if (!targetMenu || targetMenu == currentMenu.get())
        return nullptr;
    if (targetMenu->closePreviousMenu) {
        // A copy, so the walk stays valid if closing a screen changes the list, as onDestroy()
        // does.
        const auto all = screens;
        for (auto& ref : all) {
            if (MenuScreen* s = ref.get(); s && s != targetMenu && s->open)
                s->Close(true);
        }
    }
    const bool registeredScreen =
        std::any_of(screens.begin(), screens.end(), [&](auto& r) { return r.get() == targetMenu; });
    if (registeredScreen)
        targetMenu->Open(useAnimation, true);
    return targetMenu;
}

void MenuScreen::OpenPrevious() {
    if (MenuScreen* current = currentMenu.get())
        current->Back(false);
}

// Forgets the current menu when told to, or when it has a previous menu. After that, opening the
// same menu by the static Open() is no longer turned down as already current.
void MenuScreen::TestWhipeCurrentMenu(bool whipeCurrentMenu) {
    MenuScreen* current = currentMenu.get();
    if ((current && current->previousMenu) || whipeCurrentMenu)
        currentMenu.reset();
}

void MenuScreen::Close(const std::string& targetMenuName, bool whipeCurrentMenu,
                       bool useAnimation) {
    TestWhipeCurrentMenu(whipeCurrentMenu);
    if (MenuScreen* target = GetByName(targetMenuName))
        target->Close(useAnimation);
}

void MenuScreen::Close(MenuScreen* targetMenu, bool whipeCurrentMenu, bool useAnimation) {
    TestWhipeCurrentMenu(whipeCurrentMenu);
    if (targetMenu)
        targetMenu->Close(useAnimation);
}

void MenuScreen::CloseAll(bool whipeCurrentMenu, bool useAnimation) {
    TestWhipeCurrentMenu(whipeCurrentMenu);
    const auto all = screens;
    for (auto& ref : all) {
        if (MenuScreen* s = ref.get())
            s->Close(useAnimation);
    }
}

bool MenuScreen::IsOpen(const std::string& targetMenuName) {
    MenuScreen* s = GetByName(targetMenuName);
    return s && s->open;
}

// The three forms only mark a screen as active and do not open it. An unknown name leaves no
// screen active.
void MenuScreen::SetCurrent() {
    activeScreen = this;
}

void MenuScreen::SetCurrent(const std::string& menuName) {
    activeScreen = eng::Ref<MenuScreen>(GetByName(menuName));
}

void MenuScreen::SetCurrent(MenuScreen* targetMenu) {
    activeScreen = eng::Ref<MenuScreen>(targetMenu);
}

// --- one screen ---------------------------------------------------------------------------

void MenuScreen::awake() {
    FindComponents();
}

void MenuScreen::start() {
    if (autoOpen)
        Open(true, true);
}

void MenuScreen::onDestroy() {
    // Drops this screen and, in the same pass, references that have already gone empty.
    std::erase_if(screens, [this](auto& r) { return !r || r.get() == this; });
}

// Fills only empty references, so components assigned through the fields are kept and repeated
// calls change nothing.
void MenuScreen::FindComponents() {
    if (!anim)
        anim = gameObject().getComponent<eng::Animator>();
    if (!canvasGroup)
        canvasGroup = gameObject().getComponent<eng::CanvasGroup>();
}

void MenuScreen::Open(bool useAnimation, bool setPreviousMenu) {
    if (open)
        return;
    gameObject().setActive(true);
    if (eng::CanvasGroup* group = canvasGroup.get())
        group->interactable = true;
    open = true;
    activeScreen = this;
    openedAt_ = ++openCount_;
    UnlockButtons();
    eng::trace::write("screen", {{"open", gameObject().name}});
    playSound(openSound);
    FindComponents();
    // Starts transparent only when an animation follows to fade the panel in; without an animator
    // it would stay invisible, so the alpha goes straight to 1.
    if (eng::CanvasGroup* group = canvasGroup.get(); group && resetAlphaOnOpen)
        group->alpha = useAnimation && anim ? 0.0f : 1.0f;
    if (eng::Animator* a = anim.get()) {
        // A close request still waiting in the animator would otherwise play right after the
        // opening.
        a->resetTrigger("Close");
        if (useAnimation) {
            a->setTrigger(OPEN);
        } else {
            // Shown at once: the pose at the end of the open clip (full alpha, full size).
            a->play(OPEN, 0, 1.0f);
        }
    }
    if (autoOrder) {
        // Must come before currentMenu is overwritten, or the screen would become its own previous
        // menu.
        if (setPreviousMenu)
            previousMenu = currentMenu;
        currentMenu = this;
    }
    if (MenuScreen* previous = previousMenu.get();
        closePreviousMenu && previous && previous != this)
        previous->Close(true);
}

// Does nothing for a screen that is not open or not active in the hierarchy. Without an animation
// or an animator the panel goes inactive at once; otherwise Closing() does that later.
void MenuScreen::Close(bool useAnimation) {
    if (!open || !gameObject().activeInHierarchy())
        return;
    // After a quick close, reopen and close, the first coroutine may still be counting and would
    // hide the panel too early.
    stopCoroutine(closing_);
    if (eng::CanvasGroup* group = canvasGroup.get())
        group->interactable = false;
    open = false;
    activeScreen.reset();
    eng::trace::write("screen", {{"close", gameObject().name}});
    playSound(closeSound);
    eng::Animator* a = anim.get();
    if (!useAnimation || !a) {
        gameObject().setActive(false);
        return;
    }
    a->resetTrigger(OPEN);
    a->setTrigger("Close");
    closing_ = startCoroutine(Closing());
}

// Counts unscaled time, so a panel also closes while the game is paused by its time scale. With a
// closeDuration of 0.5 and frames of 0.2 s it ends on the third frame, at 0.6.
eng::Routine MenuScreen::Closing() {
    float t = 0.0f;
    while (true) {
        co_await eng::NextFrame{};
        t += eng::Time::unscaledDeltaTime();
        if (t >= closeDuration || open)
            break;
    }
    // Reopened during the close: the panel stays.
    closing_ = {};
    gameObject().setActive(open);
}

bool MenuScreen::isClosing() const {
    // The open test is needed because, after a reopen, the coroutine's handle stays set until its
    // next frame.
    return static_cast<bool>(closing_) && !open && gameObject().activeInHierarchy();
}

// Without waiting, the previous screen opens while this one is still closing. It is opened with
// setPreviousMenu false, so it does not record the screen just left as its own previous one, and
// stepping back does not bounce between the two.
void MenuScreen::Back(bool waitForAnimation) {
    Close(true);
    MenuScreen* previous = previousMenu.get();
    if (!previous)
        return;
    if (!waitForAnimation) {
        previous->Open(true, false);
        return;
    }
    // This panel goes inactive with its close, so the reopen runs on the interface root.
    if (GameUI* ui = The::GameUI.get())
        ui->ReopenAfterClose(previous);
    else
        previous->Open(true, false);
}

float MenuScreen::CloseClipLength() const {
    const eng::Animator* a = anim.get();
    if (!a)
        return kNoAnimatorWait;
    return a->clipLength("Close").value_or(kNoCloseClipWait);
}

// --- pressed buttons ----------------------------------------------------------------------

void MenuScreen::LockPressedButtons() {
    // A second pass would wrap the listener added by the first one, so this runs once for each
    // screen.
    if (buttonsWatched_)
        return;
    buttonsWatched_ = true;
    for (eng::Button* button : gameObject().getComponentsInChildren<eng::Button>(true)) {
        // A button of a nested screen belongs to that screen.
        if (button->gameObject().getComponentInParent<MenuScreen>(true) != this)
            continue;
        const bool repeatable = std::any_of(repeatableButtons.begin(), repeatableButtons.end(),
                                            [&](auto& r) { return r.get() == button; });
        if (repeatable)
            continue;
        // The lock comes before the button's own calls, so a call that reopens this screen at
        // once leaves the button pressable again.
        auto calls = std::move(button->onClick.calls);
        // A container that has been moved from may still hold elements, and any left over would
        // run outside the lock.
        button->onClick.calls.clear();
        button->onClick.addListener(
            [this, ref = eng::Ref<eng::Button>(button), calls = std::move(calls)] {
                eng::Button* b = ref.get();
                if (!b)
                    return;
                b->interactable = false;
                locked_.push_back(ref);
                // Checked before each call, because an earlier call in the list may destroy the
                // button's object.
                const eng::Ref<eng::GameObject> owner(&b->gameObject());
                for (const eng::UiCall& call : calls) {
                    if (owner)
                        eng::ui::runCall(call, *owner.get());
                }
            });
    }
}

// Frees only the buttons locked by a press, so one made non-interactable for another reason stays
// that way. A button destroyed in the meantime is skipped.
void MenuScreen::UnlockButtons() {
    for (auto& ref : locked_) {
        if (eng::Button* b = ref.get())
            b->interactable = true;
    }
    locked_.clear();
}

}  // namespace striker
