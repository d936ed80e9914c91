#pragma once
// Fixture of the camera scene: ends the play on a chosen frame with a chosen outcome through the
// match flow, so every framing can be looked at (and tested) without playing up to it.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/phase.h"

namespace striker {

class CameraDemo : public eng::Component {
  public:
    // The outcome and the frame it is reported on; None plays on without an ending.
    Phase ending = Phase::None;
    int endAtFrame = 60;
    // The match state the ending meets.
    float gameTime = 60.0f;
    int score = 0;
    int enemyScore = 1;
    bool bigGame = false;
    // False moves the scorer out of the picture just before the ending.
    bool strikerSeen = true;
    // What the level builder would have taken from the stage and the stadium.
    eng::Ref<eng::GameObject> goal;
    glm::vec3 goalieSpawn{0.0f};
    glm::vec3 cameraStartPoint{0.0f, 32.0f, -95.0f};

  protected:
    void start() override;
    void update() override;

  private:
    int frame_ = 0;
};

}  // namespace striker
