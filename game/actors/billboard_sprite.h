#pragma once
// Keeps a sprite parallel to the screen, whatever way the camera looks.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Camera;
}

namespace striker {

class billboardSprite : public eng::Component {
  public:
    eng::Ref<eng::Camera> m_Camera;

  protected:
    void start() override;
    void update() override;
};

}  // namespace striker
