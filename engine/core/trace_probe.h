#pragma once
// A diagnostic component for fixtures and replay checks: it wanders with the shared random
// generator and writes its position and the pointer presses it sees to the trace.
#include "engine/core/component.h"

namespace eng {

class TraceProbe : public Component {
  public:
    int every = 30;  // frames between position lines
    float speed = 1.0f;

  protected:
    void start() override;
    void update() override;

  private:
    int frames_ = 0;
};

}  // namespace eng
