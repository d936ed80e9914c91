#pragma once
// The match's pre-placed effects: each is one object, moved to where it is needed, switched on,
// and switched off again by a real-time timer. Every listed effect starts off. It also keeps the
// ball's trail and its ground or air follow effect on the ball.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/trail_renderer.h"

namespace eng {
class Transform;
}

namespace striker {

class ParticleControler : public eng::Component {
  public:
    // Above this height the ball counts as in the air.
    static constexpr float kAirHeight = 0.6f;

    eng::Ref<eng::GameObject> collisionLight;
    eng::Ref<eng::GameObject> collisionFriendly;
    eng::Ref<eng::GameObject> collisionEnemy;
    eng::Ref<eng::GameObject> collisionGoalie;
    eng::Ref<eng::GameObject> goalCollision;
    eng::Ref<eng::GameObject> landing;
    eng::Ref<eng::GameObject> targetDestroyEffect;
    eng::Ref<eng::GameObject> trail;
    eng::Ref<eng::GameObject> groundFollow;
    eng::Ref<eng::GameObject> airFollow;
    eng::Ref<eng::GameObject> followBallObject;
    eng::Ref<eng::GameObject> celebration;
    eng::Ref<eng::GameObject> coinCollectParticle;
    eng::Ref<eng::GameObject> cardOpenParticle;
    eng::Ref<eng::GameObject> shopBuyParticle;
    eng::Ref<eng::GameObject> shopAllBoughtParticle;
    eng::Ref<eng::GameObject> goldEffect;
    eng::Ref<eng::GameObject> shopNewEffect;
    eng::Ref<eng::GameObject> playLuckyLadder;
    eng::Ref<eng::GameObject> luckyLadderTitle;
    eng::Ref<eng::TrailRenderer> ballTrail;
    bool followBall = true;

    // Moves the effect to position, shows it, and hides it after waitTime real seconds.
    void ShowParticle(eng::GameObject* particle, glm::vec3 position, float waitTime);
    void ShowParticle(eng::GameObject* particle);
    void ShowParticle(eng::GameObject* particle, glm::vec3 position);
    void ShowParticle(eng::GameObject* particle, float waitTime);
    void ShowParticle(eng::GameObject* particle, eng::Transform* target, float waitTime);
    void DestroyParticleAfterTime(eng::GameObject* particle, float waitTime);
    // After waitTime real seconds, as ShowParticle(particle, target, disableTime).
    void ShowParticleWithDelay(eng::GameObject* particle, eng::Transform* target, float waitTime,
                               float disableTime);
    // Once target comes within 1 unit of checkPosition, as ShowParticle(particle, target,
    // disableTime).
    void ShowParticleWithDelay(eng::GameObject* particle, eng::Transform* target,
                               eng::Transform* checkPosition, float disableTime);
    // Shows a throwaway copy at position and removes it after waitTime real seconds.
    void ShowDestroyParticle(eng::GameObject* particle, glm::vec3 position, float waitTime);
    // Start colour of every particle system of the opponent's contact effect.
    void SetCollisionColor(const eng::math::Color& color);

  protected:
    void awake() override;
    void update() override;

  private:
    eng::Routine HideAfter(eng::Ref<eng::GameObject> particle, float waitTime);
    eng::Routine RemoveAfter(eng::Ref<eng::GameObject> particle, float waitTime);
    eng::Routine ShowAfter(eng::Ref<eng::GameObject> particle, eng::Ref<eng::GameObject> target,
                           float waitTime, float disableTime);
    eng::Routine ShowWhenNear(eng::Ref<eng::GameObject> particle, eng::Ref<eng::GameObject> target,
                              eng::Ref<eng::GameObject> check, float disableTime);
    bool Usable(eng::GameObject* particle) const;
};

}  // namespace striker
