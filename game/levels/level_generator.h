#pragma once
// The level builder: builds the current stage and lists its computer-controlled characters.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/actors/base_control.h"

namespace striker {

class LevelGenerator : public eng::Component {
  public:
    // Every character of the stage in template order, then the opposing goalkeeper.
    std::vector<eng::Ref<BaseControl>> AIControllers;

  protected:
    void awake() override;
};

}  // namespace striker
