#pragma once
// Marks where a character or obstacle of a stage template stands, with the random placement
// spread level generation applies. Stage templates carry these until the character and obstacle
// templates take their places; the checker uses them to see that a stage can be played.
#include "engine/core/component.h"

enum class SlotKind { Teammate, Opponent, Obstacle, MovingObstacle };

class StageSlot : public eng::Component {
  public:
    SlotKind kind = SlotKind::Teammate;
    float xOffset = 0.0f;  // half-width of the sideways spread
    float zOffset = 0.0f;  // half-width of the lengthways spread
};
