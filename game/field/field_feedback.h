#pragma once
// What field objects do to the play: sounds, the contact flash, the referee's whistle and the
// end of the play, all through the scene's controllers (each may be missing in a fixture).
#include <glm/vec3.hpp>

#include "game/core/phase.h"

namespace eng {
struct Collision;
class GameObject;
}  // namespace eng

namespace striker {

class BaseControl;

namespace field {

// A play is live (`GameLogic.playing`).
bool PlayLive();
Phase CurrentPhase();
// The ball is loose after a kick (`BallController.rolling`).
bool BallLoose();

// Bank clips by role; lists play one of their clips, drawn at random.
enum class Clip { Bounds, GoalNet, GoalFrame, Whistle, Tension, CrowdCheer };
void Play(Clip clip, float delay = 0.0f);

// The shared contact flash at a point, switched off after `seconds`.
void ShowCollisionLight(glm::vec3 point, float seconds = 1.0f);
// A bounce sound and the flash at the point.
void BounceFeedback(glm::vec3 point);
// The referee's whistle 0.7 s later, only while a play is live.
void Whistle();
void EndPlay(Phase phase, glm::vec3 position);

// The first contact point of a contact (the other body's position when there is none).
glm::vec3 ContactPoint(const eng::Collision& collision);
// The field character of a contact, when the other body is one (tag "Piece").
BaseControl* Character(const eng::GameObject* other);
// Nobody owns the rebound: even the last holder may take the ball again.
void ReleasePreviousController();

}  // namespace field
}  // namespace striker
