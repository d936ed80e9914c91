#pragma once
// The interface's pointer input with one more question: which object the pointer's last event
// went to.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace striker {

class StandaloneInputModuleV2 : public eng::Component {
  public:
    // The object under the last event of a pointer, or null when it had none. The mouse and the
    // first finger are the one pointer -1.
    eng::GameObject* GameObjectUnderPointer(int pointerId) const;
    eng::GameObject* GameObjectUnderPointer() const { return GameObjectUnderPointer(-1); }

  protected:
    void update() override;

  private:
    bool hadEvent_ = false;
    glm::vec2 last_{0.0f};
};

}  // namespace striker
