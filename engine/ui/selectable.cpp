/*
 * Turns pointer and scripted clicks into widget actions and eases a graphic's tint toward the
 * colour of the current state. A click goes through handlePointerClick(), which checks that the
 * widget is active and interactable, writes a trace entry and calls the virtual clicked(), where a
 * button fires its event and a toggle flips. Pointer down and up only set a flag; lateUpdate()
 * derives the wanted colour from it each frame. An override of onEnable() or lateUpdate() has to
 * call the Selectable version, as Toggle does, or the tint stops following the state.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    reflect<Selectable>("Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .field("colorMultiplier", &Selectable::colorMultiplier)
        .field("fadeDuration", &Selectable::fadeDuration) &&
    reflect<Button, Selectable>("Button").field("onClick", &Button::onClick) &&
    reflect<Toggle, Selectable>("Toggle")
        .field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);

}  // namespace

// Walks from this object up to the root; one enabled group with interaction off is enough to block
// the widget.
bool Selectable::isInteractable() const {
    if (!interactable)
        return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        bool stop = false;
        for (const auto& c : go.components()) {
            if (c->uiPart() != CanvasGroup::kUiPart || !c->enabled())
                continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->interactable)
                return false;
            // Only noted here, so the other groups on the same object are still checked before the
            // walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return true;
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* g = targetGraphic.get())
        return g;
    return ui::part<Graphic>(gameObject());
}

// The checks are repeated in handlePointerClick(), but are needed here for the return value. The
// pressed flag is not touched, so a scripted click shows no pressed tint.
bool Selectable::press() {
    if (!isActiveAndEnabled() || !isInteractable())
        return false;
    PointerEvent event;
    event.scripted = true;
    handlePointerClick(event);
    return true;
}

void Selectable::handlePointerClick(const PointerEvent& event) {
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    trace::write("click", {{"target", ui::objectPath(gameObject())},
                           {"via", event.scripted ? "script" : "pointer"}});
    clicked(event);
}

void Selectable::onEnable() {
    // Makes the next lateUpdate() set the tint at once rather than fade from an old one.
    tintStarted_ = false;
}

math::Color Selectable::targetTint() const {
    const math::Color c =
        !isInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
    return c * colorMultiplier;
}

void Selectable::lateUpdate() {
    Graphic* g = tintedGraphic();
    if (!g)
        return;
    const math::Color target = targetTint();
    // A zero duration must leave here, since it divides the time step below.
    if (!tintStarted_ || fadeDuration <= 0.0f) {
        g->setStateTint(target);
        fadeFrom_ = fadeTo_ = target;
        fadeProgress_ = 1.0f;
        tintStarted_ = true;
        return;
    }
    // A change in mid-fade starts from the tint now shown, so the colour does not jump.
    if (!(target == fadeTo_)) {
        fadeFrom_ = g->stateTint();
        fadeTo_ = target;
        fadeProgress_ = 0.0f;
    }
    fadeProgress_ = std::min(1.0f, fadeProgress_ + Time::unscaledDeltaTime() / fadeDuration);
    // Smoothstep easing: progress 0.25 gives about 0.16, 0.5 gives 0.5.
    const float s = fadeProgress_ * fadeProgress_ * (3.0f - 2.0f * fadeProgress_);
    g->setStateTint(math::lerp(fadeFrom_, fadeTo_, s));
}

void Button::clicked(const PointerEvent&) {
    onClick.invoke(gameObject());
}

void Toggle::setIsOn(bool value, bool notify) {
    if (isOn == value)
        return;
    // Stored before the event fires, so a listener reading the toggle sees the new state.
    isOn = value;
    if (Graphic* g = graphic.get())
        g->setEnabled(isOn);
    if (notify)
        onValueChanged.invoke(gameObject(), isOn);
}

void Toggle::clicked(const PointerEvent&) {
    setIsOn(!isOn);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (Graphic* g = graphic.get())
        g->setEnabled(isOn);
}

void Toggle::lateUpdate() {
    Selectable::lateUpdate();
    // `isOn` is a plain field (content, animation); keep the mark in step with it.
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn)
        g->setEnabled(isOn);
}

}  // namespace eng
