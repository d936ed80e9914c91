#pragma once
// Base of the pressable widgets: the interactable flag (combined with the canvas groups above),
// colour tints of the target graphic for the normal, pressed and disabled states (eased over
// `fadeDuration` of real time), and the pointer handling they share.
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on this object
    math::Color normalColor = math::Color::white();
    math::Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    math::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    // Interactable and not in a canvas group that turns interaction off.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* tintedGraphic() const;

    // A click from code or a script: ignored (false) when not interactable or inactive.
    bool press();

    unsigned pointerEvents() const override { return pointer::Down | pointer::Up | pointer::Click; }
    void handlePointerDown(const PointerEvent&) override { pressed_ = true; }
    void handlePointerUp(const PointerEvent&) override { pressed_ = false; }
    void handlePointerClick(const PointerEvent& event) override;

  protected:
    virtual void clicked(const PointerEvent& event) = 0;
    void onEnable() override;
    void onDisable() override { pressed_ = false; }
    void lateUpdate() override;
    math::Color targetTint() const;

  private:
    bool pressed_ = false;
    bool tintStarted_ = false;
    math::Color fadeFrom_, fadeTo_;
    float fadeProgress_ = 1.0f;
};

class Button : public Selectable {
  public:
    UiEvent<> onClick;

  protected:
    void clicked(const PointerEvent& event) override;
};

// An on/off switch; `graphic` (a check mark) shows while it is on.
class Toggle : public Selectable {
  public:
    bool isOn = true;
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    // Changes the state; the event fires only on a change, and only when `notify`.
    void setIsOn(bool value, bool notify = true);

  protected:
    void clicked(const PointerEvent& event) override;
    void onEnable() override;
    void lateUpdate() override;
};

}  // namespace eng
