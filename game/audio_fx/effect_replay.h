#pragma once
// Starting an effect that is already showing again: its systems burst anew where it stands now.
#include "engine/core/component.h"

namespace striker {

// Restarts every particle system of the object and below it (living particles stay and fade).
void ReplayEffect(eng::GameObject& effect);

// Replays its object's effects every `interval` real seconds, so a fixture scene keeps showing
// bursts that would otherwise be over in a moment.
class EffectReplay : public eng::Component {
  public:
    float interval = 1.5f;

  protected:
    void update() override;

  private:
    float elapsed_ = 0.0f;
};

}  // namespace striker
