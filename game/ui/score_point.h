#pragma once
// One stage marker of the in-game display: a ball (or a bonus target) grey until its goal is
// scored, golden after, a trophy on the big-game result path, and a line to the next marker
// that fills when the goal is scored.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/curve.h"

namespace eng {
class Animator;
class Image;
}  // namespace eng

namespace striker {

class ScorePoint : public eng::Component {
  public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Image> ballShadow;
    eng::Ref<eng::Image> cupShadow;
    eng::Ref<eng::Image> ballGlow;
    eng::Ref<eng::Image> ball;
    eng::Ref<eng::Image> lineShadow;
    eng::Ref<eng::Image> whiteLine;
    eng::Ref<eng::Image> line;
    eng::Ref<eng::Image> cup;
    eng::Ref<eng::GameObject> particle;
    eng::math::AnimationCurve fillCurve;

    void SetBall(bool goal);
    void SetCup();
    void SetLine(bool goal);
    void SetLineWidth(float width);
    // The connector to the next marker; the last marker of a row has none.
    void ShowLine(bool visible);
    void PlayAnimation(bool lineAnimation);

  private:
    eng::Routine FillLine();
    eng::RoutineHandle fill_;
};

}  // namespace striker
