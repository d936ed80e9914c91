#pragma once
// The camera's rules as plain functions of the match state, so the component only applies
// them: the end-of-play offsets, the view direction and timing of a framing, the sideways shift
// of the aiming view and the field-of-view easing.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/core/phase.h"

namespace striker::framing {

// What the rules read of the match.
struct MatchFacts {
    Phase phase = Phase::None;
    int score = 0;
    int enemyScore = 0;
    float gameTime = 0.0f;
    bool bigGame = false;
    bool tutorialPassed = false;

    // The running match (GameLogic and the progress record).
    static MatchFacts Current();
};

// A goal with time left, or a match won on time.
bool IsGoalCamera(const MatchFacts& m);
// The player leads a big game after the tutorial.
bool IsBigGameWin(const MatchFacts& m);
// The scorer is framed (and turned) after a goal or a match won on time.
bool FramesScorer(const MatchFacts& m);
// The scorer celebrates in front of the camera: a goal camera outside a big-game win.
bool CelebratesScorer(const MatchFacts& m);

// The end-of-play offset before the scorer's sideways place F is added and before mirroring.
glm::vec3 BaseZoomOffset(const MatchFacts& m);
// Mirrored to the left when the camera stands right of the centre line (never for a goal
// camera, which keeps the scorer's side).
glm::vec3 MirrorZoomOffset(const MatchFacts& m, glm::vec3 zoomOffset, float cameraX);

// What a framing does once the play is over.
struct EndFraming {
    glm::vec3 targetPosition{0.0f};
    glm::vec3 zoomOffset{0.0f};
    glm::vec3 viewDirection{0.0f, 0.0f, 1.0f};
    float duration = 0.0f;  // of the turn and of the move
    bool orbit = false;
};
EndFraming FrameEnd(const MatchFacts& m, glm::vec3 targetPosition, glm::vec3 zoomOffset);
// Plays that end in a failure restart on their own after the framing.
bool ResetsAfterFraming(Phase phase);

// What the orbit after a match does once it has turned `turned` degrees: after a won big game
// with a shirt still to win it hands over to the lucky ladder at 50 degrees; otherwise the
// result screen's continue button is offered from 15 degrees on.
enum class OrbitCall { Nothing, ContinueButton, LuckyLadder };
OrbitCall OrbitAt(float turned, bool luckyLadderDue);

// An orbiting camera stays between the stands (`standsHalfSize`: half the width and half the
// length between their inner edges; zero for none): from behind a stand it would see its wall.
glm::vec3 KeepInsideStands(glm::vec3 position, glm::vec2 standsHalfSize);

// Sideways shift of the aiming look point for a striker facing along forwardX (x of its unit
// forward), with the goal-distance multiplier m: twelve times the sideways part, capped at three
// units widened by the closeness of the goal.
float AimSideShift(float forwardX, float m);
// The look point while aiming: three units ahead of the striker, shifted sideways.
glm::vec3 AimLookPoint(glm::vec3 strikerPosition, glm::vec3 strikerForward, float m);

inline constexpr float kMinFieldOfView = 60.0f;
inline constexpr float kMaxFieldOfView = 75.0f;
// Field of view the drag asks for.
float FieldOfViewTarget(glm::vec2 drag, float m);
// One frame of easing towards that target, kept within [60, 75].
float FieldOfViewStep(float current, glm::vec2 drag, float m, float unscaledDeltaTime,
                      float fowSpeed);

}  // namespace striker::framing
