#pragma once
// Values an authored animation moves over time; the striker reads them to draw its demonstration
// aim line while the aim hint shows.
#include "engine/core/component.h"

class TutorialValues : public eng::Component {
  public:
    float charge = 0.0f;
    float rotation = 0.0f;
    float lineLength = 0.0f;
    float angle = 0.0f;
};
