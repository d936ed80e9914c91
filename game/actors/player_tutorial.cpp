// The striker control's first-time hints: after the opening pass the game shows a demo aim line
// driven by an authored loop and a hand; in the arc tutorial it also freezes play and darkens
// everything but the striker, the ball and the line.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "game/actors/ball_controller.h"
#include "game/actors/friendly_control.h"
#include "game/actors/landing_location_controller.h"
#include "game/actors/player_control.h"
#include "game/actors/striker_ui.h"
#include "game/camera/camera_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/tutorial_values.h"

namespace striker {
namespace {
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
// How far the hand's finger slides back for the demo pull, in canvas units: a straight pass
// pulls with its charge, an arc with its climb.
constexpr float kHandPullPerCharge = 40.0f;
constexpr float kHandPullArcBase = 80.0f;
constexpr float kHandPullPerArcDegree = 3.0f;

// Draws a material over the darkened tutorial background.
void Overlay(eng::Renderer* renderer) {
    if (renderer) {
        if (eng::Material* m = renderer->material())
            m->renderQueue = 4000;
    }
}
}  // namespace

eng::Routine PlayerControl::TutorialSequence() {
    co_await eng::WaitWhile{[this] {
        FriendlyControl* s = selectedBlock.get();
        return s && static_cast<bool>(s->rotateToBallPosCoroutine);
    }};
    co_await eng::WaitForSecondsRealtime{0.5f};
    eng::LineRenderer* line = lineRenderer.get();
    if (line && !line->enabled()) {
        line->setEnabled(true);
        for (int i = 0; i < std::min(3, line->positionCount()); ++i)
            line->setPosition(i, glm::vec3(0.0f));
    }
    GameLogic* logic = The::GameLogic.get();
    if (Var::saveData.match == Var::ARC_TUTORIAL) {
        arcShotRequired = true;
        GameLogic::arcShooting = true;
        selectedGameSpeed = 0.0f;
        lerpGameSpeed = true;
        lerpGameSpeedAmount = 0.0f;
        showBaseTutorialLine = false;
        FriendlyControl* s = selectedBlock.get();
        BallController* ball = The::BallController.get();
        if (s)
            s->ChangeRenderQueue(4000);
        if (ball)
            ball->ChangeRenderQueue(4000);
        // Both line materials go over the background, whichever the line wears next.
        linesOverlay_ = true;
        Overlay(line);
        Overlay(shadowLineRenderer.get());
        if (LandingLocationController* landing = Landing())
            Overlay(landing->spriteRenderer.get());
        if (CameraControl* camera = The::CameraControl.get())
            camera->ShowBackground();
        if (s)
            s->ableToMove = false;
        ShowArcTutorial();
        if (ball)
            transform().setPosition(ball->transform().position());
        if (TutorialValues* demo = tutorialAnimationValues.get()) {
            if (auto* animator = demo->gameObject().getComponentInChildren<eng::Animator>(true))
                animator->setBool("SimpleTutorial", false);
        }
    }
    if (logic)
        logic->playing = false;
    Var::SHOW_TUTORIAL = true;
    ShowTutorialHand(true);
    showTutorial = {};
}

void PlayerControl::ShowTutorialLine() {
    const TutorialValues* demo = tutorialAnimationValues.get();
    FriendlyControl* s = selectedBlock.get();
    if (touching || !demo || !s)
        return;
    eng::LineRenderer* line = lineRenderer.get();
    if (!line)
        return;
    if (showBaseTutorialLine) {
        const float c = demo->charge;
        if (line->positionCount() != 3)
            line->setPositionCount(3);
        line->setPosition(0, {0.0f, 0.2f, c + 1.0f});
        line->setPosition(1, {0.0f, 0.1f, 0.5f * c + 1.0f});
        line->setPosition(2, {0.0f, 0.0f, 1.0f});
        transform().setPosition(s->transform().position());
        transform().setRotation(eng::math::fromEuler({0.0f, demo->rotation, 0.0f}));
        PlaceTutorialHand(s->transform().position(), transform().rotation() * kForward,
                          kHandPullPerCharge * c);
        return;
    }
    WearLineMaterial(arcLineMat);
    line->colorGradient = airGradient;
    const float k = EaseFraction(15.0f);
    line->startWidth += (0.15f - line->startWidth) * k;
    line->endWidth += (0.15f - line->endWidth) * k;
    line->alignment = eng::LineAlignment::View;
    if (line->positionCount() != kLinePoints)
        line->setPositionCount(kLinePoints);
    shootAngle = demo->angle;
    charge = demo->charge;
    transform().setRotation(eng::math::fromEuler({0.0f, demo->rotation, 180.0f}));
    SetArcLine(demo->lineLength);
    charge = 0.0f;
    shootAngle = 0.0f;
    // An arc needs a longer pull the steeper it climbs.
    PlaceTutorialHand(s->transform().position(), transform().rotation() * kForward,
                      kHandPullArcBase + kHandPullPerArcDegree * demo->angle);
}

}  // namespace striker
