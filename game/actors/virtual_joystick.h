#pragma once
// An on-screen joystick drawn under the finger while aiming, for trying the aim with a stick
// look (switched on in the debug menu). It only draws: the striker reads the raw pointer, so the
// joystick follows the pointer itself instead of taking the presses from the game.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Image;
}

namespace striker {

class VirtualJoystick : public eng::Component {
  public:
    eng::Ref<eng::Image> backgroundImage;
    eng::Ref<eng::Image> tracker;
    glm::vec3 inputVector{0.0f};

    void ShowVirtualJoystick();
    void HideVirtualJoystick();

    // The pointer steps (window pixels), taken only while the match is aiming.
    void OnPointerDown(glm::vec2 screen);
    void OnDrag(glm::vec2 screen);
    void OnPointerUp();

    // Shown only once the debug menu turned it on.
    static inline bool shown = false;

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    void ShowBase(bool show);
};

}  // namespace striker
