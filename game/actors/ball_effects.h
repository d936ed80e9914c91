#pragma once
// What the ball shows of the player's choices and of its flight: the selected ball skin and the
// dust where it comes down from the air.
#include <glm/vec3.hpp>
#include <string>

namespace striker {

class BallController;

// Dresses the ball in the saved ball skin (the first skin when none matches) and returns the
// key of the skin worn.
std::string WearBallSkin(BallController& ball);

// The particle controller's landing effect at a point.
void ShowLandingDust(glm::vec3 position);

}  // namespace striker
