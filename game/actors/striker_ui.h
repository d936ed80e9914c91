#pragma once
// The pieces of the interface the striker and the ball talk to: the in-game display's hints and
// indicators, the tutorial hand of the main menu and the debug menu's open flag. Each is skipped
// when the scene has no such screen.
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
}

namespace striker {

class InGameUI;

InGameUI* InGame();
// The release hint of the in-game display.
void HideReleaseHint();
// The tutorial hint: the main menu's text and the in-game display's hand.
void ShowTutorialHand(bool show);
eng::GameObject* TutorialHand();
// Puts the in-game hand on the canvas a little above where `world` shows on the screen, its
// finger pulled back `pull` canvas units against the on-screen direction of `aim`, and shows
// it exactly while the tutorial hint is shown.
void PlaceTutorialHand(glm::vec3 world, glm::vec3 aim, float pull);
// Shows the in-game display at once, with its arc tutorial hint.
void ShowArcTutorial();
void PlayWarningArcTutorial();
void HideArcTutorial();
// The off-screen indicators go while the ball flies.
void HideIndicators();
bool DebugMenuOpen();

}  // namespace striker
