#pragma once
// What the camera reads of the play around it: the ball, the striker, the aiming drag, the
// stadium's start points and the opponent goal. Each read copes with a piece that is missing
// from the scene (no ball yet, no goal in a fixture) by answering a neutral value.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace striker {

class BaseControl;

namespace cameraSubjects {

// A place the camera can stand at: a world position and the Euler angles of its view.
struct Pose {
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
};

bool HaveBall();
glm::vec3 BallPosition();
// The character that kicked or holds the ball, or null.
BaseControl* Striker();
bool IsPlayerAiming();
// The current aiming drag in pixels; zero when nobody aims.
glm::vec2 AimDrag();
// Whether a character was drawn on screen in the last frame.
bool IsSeen(const BaseControl& character);

// The stadium's opening view and the big game's presentation view. A point that carries only a
// position looks at the centre of the field.
Pose CameraStartPoint();
Pose BigGameCameraStartPoint();
glm::vec3 GoalPosition();
glm::vec3 GoalieSpawn();
// Half the width and length between the stands' inner edges; zero without modular stands.
glm::vec2 StandsHalfSize();

// At least one shirt of the catalogue is not yet unlocked.
bool AnyShirtLocked();
// The lucky-ladder board the camera moves to, when one stands in the scene.
bool LadderBoardPosition(glm::vec3& out);
// The board's first row opens once the camera has arrived.
void ShowFirstRow();
// The result screen's continue button becomes usable.
void ShowContinueButton();
// The celebration effect at a point, left on.
void ShowCelebration(glm::vec3 position);

}  // namespace cameraSubjects
}  // namespace striker
