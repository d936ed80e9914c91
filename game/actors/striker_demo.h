#pragma once
// Fixture of the striker scene: puts the match straight into aiming with a chosen striker, so the
// slingshot can be tried (and tested) without the menus and the level builder.
#include <string>
#include "engine/core/component.h"

namespace striker {

class StrikerDemo : public eng::Component {
  public:
    // Name of the scene object of the first ball holder.
    std::string starter;
    // The match number played (arc shooting from match 2 on); 0 keeps the saved one.
    int match = 0;
    bool tutorialPassed = true;
    // The play starts as if the starter had just received the opening pass (the hints of the
    // tutorial matches then run).
    bool openingPass = false;

  protected:
    void start() override;
};

}  // namespace striker
