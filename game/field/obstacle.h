#pragma once
// Solid things on the pitch other than the characters. A plain block bounces a loose ball with a
// sound and a flash, turns characters away, and ends the play when the ball holder runs into it
// (or, with `outOfBounds`, when the ball touches it).
#include "engine/core/component.h"

namespace striker {

class BaseControl;

class Obstacle : public eng::Component {
  public:
    // A ball contact with this obstacle ends the play.
    bool outOfBounds = false;

    // Layer of obstacles that send characters back the way they came.
    static constexpr int kReverseLayer = 15;
    // The goalkeepers' layer.
    static constexpr int kGoalieLayer = 14;

    void onCollisionEnter(const eng::Collision& collision) override;

  protected:
    // A character that is not carrying the ball turns away: forward on a new heading, or back
    // when this obstacle stands on the reverse layer.
    void TurnAway(BaseControl& character) const;
    // A goalkeeper (layer 14 with a `GoalieControl`) walks on; true when the contact was one.
    static bool TurnGoalie(const eng::GameObject& other, bool inverse);
};

}  // namespace striker
