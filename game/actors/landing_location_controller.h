#pragma once
// The marker where an arcing shot will come down, with its own trigger area: colours the marker
// and the arc by who stands where the ball lands. Fades in and out in real time.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "game/actors/path_zone.h"

namespace eng {
class SpriteRenderer;
}

namespace striker {

class LandingLocationController : public PathZone {
  public:
    eng::math::AnimationCurve fadeInCurve;
    eng::math::AnimationCurve fadeOutCurve;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    eng::RoutineHandle fadeInCoroutine;
    eng::RoutineHandle fadeOutCoroutine;
    float targetAlpha = 1.0f;
    float startAlpha = 1.0f;
    float alphaMultiplier = 0.1f;
    eng::math::Color neutralColor = eng::math::Color::white();
    eng::math::Color enemyColor = eng::math::Color::red();
    eng::math::Color friendlyColor = eng::math::Color::green();

    void HideLandingLocation();
    // Shows the marker (fading in), also when it was fading out.
    void ShowLandingLocation();
    bool IsInGoalArea() const;
    void SetCircleColor();

  protected:
    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void Recolor() override { SetCircleColor(); }
    bool liftsTeammates() const override { return true; }
    bool ringBackOnEnemyExit() const override { return false; }

  private:
    void SetAlpha(float alpha);
    eng::Routine Fade(float duration, bool in);
};

}  // namespace striker
