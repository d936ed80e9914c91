#pragma once
// The shared effect objects of the game scene, shown at a point and switched off later.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace striker {

class ParticleControler : public eng::Component {
  public:
    eng::Ref<eng::GameObject> collisionLight;
    eng::Ref<eng::GameObject> goalCollision;
    eng::Ref<eng::GameObject> targetDestroyEffect;

    // Moves the effect object to `position`, switches it on and off again after `waitTime`
    // seconds of real time.
    void ShowParticle(const eng::Ref<eng::GameObject>& particle, glm::vec3 position,
                      float waitTime);
    // Moves and switches on; it stays on.
    void ShowParticle(const eng::Ref<eng::GameObject>& particle, glm::vec3 position);

  protected:
    void awake() override;

  private:
    eng::Routine SwitchOffLater(eng::Ref<eng::GameObject> particle, float waitTime);
};

}  // namespace striker
