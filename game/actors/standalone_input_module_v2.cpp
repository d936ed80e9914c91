/*
 * Records the pointer position on frames with a press, hold or release, and raycasts the interface
 * there only when asked.
 */
#include "game/actors/standalone_input_module_v2.h"

#include "engine/assets/reflect.h"
#include "engine/core/input.h"
#include "engine/ui/ui.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::reflect<StandaloneInputModuleV2>("StandaloneInputModuleV2");
}

void StandaloneInputModuleV2::update() {
    if (eng::Input::pointerDown() || eng::Input::pointerHeld() || eng::Input::pointerUp()) {
        hadEvent_ = true;
        last_ = eng::Input::pointerPosition();
    }
}

eng::GameObject* StandaloneInputModuleV2::GameObjectUnderPointer(int pointerId) const {
    // Until a first event last_ is just its zero default, which would otherwise be raycast as a
    // real position.
    if (pointerId != -1 || !hadEvent_)
        return nullptr;
    return eng::ui::raycast(last_);
}

}  // namespace striker
