#pragma once
// The ball's blob shadow: follows the ball on the ground and shrinks and fades as it rises.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"

namespace eng {
class SpriteRenderer;
}

namespace striker {

class BallShadowController : public eng::Component {
  public:
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::math::AnimationCurve shadowSizeCurve;
    eng::math::AnimationCurve shadowOpacityCurve;
    float offset = 0.4f;
    float size = 1.0f;
    float t = 0.0f;
    float alpha = 1.0f;
    eng::Ref<eng::GameObject> target;
    float peakHeight = 1.0f;

  protected:
    void start() override;
    void update() override;
};

}  // namespace striker
