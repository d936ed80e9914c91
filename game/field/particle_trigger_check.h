#pragma once
// The net's effect trigger: the first ball entering shows the goal effect where it came in.
// The player's own goal does not play it.
#include "engine/core/component.h"

namespace striker {

class ParticleTriggerCheck : public eng::Component {
  public:
    bool shoudPlay = true;
    bool played = false;

    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace striker
