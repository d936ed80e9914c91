#pragma once
// A box made of separate pieces that breaks up as soon as it starts: every piece is thrown
// backwards and to a side along the authored curves while it spins, shrinks to nothing and is
// removed. Runs wherever such a box is placed or cloned.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/curve.h"

namespace striker {

class ShatteredLuckyBoxController : public eng::Component {
  public:
    eng::math::AnimationCurve throwCurve;
    eng::math::AnimationCurve heightCurve;
    std::vector<eng::Ref<eng::GameObject>> piece;

    static constexpr float kThrowSeconds = 0.8f;
    static constexpr float kShrinkDelay = 0.15f;

  protected:
    void start() override;

  private:
    eng::Routine Throw(eng::Ref<eng::GameObject> target, glm::vec3 direction, glm::vec3 spin,
                       float height);
    eng::Routine Shrink(eng::Ref<eng::GameObject> target);
};

}  // namespace striker
