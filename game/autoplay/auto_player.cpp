#include "game/autoplay/auto_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/math/gradient.h"
#include "engine/physics/physics.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/actors/friendly_control.h"
#include "game/actors/player_control.h"
#include "game/core/game_logic.h"
#include "game/core/phase.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/levels/level_generator.h"

namespace striker {
namespace {

using autoplay::AimCandidate;
using autoplay::LineColour;

// Frames with the ball before pressing: a person takes the field in first.
constexpr int kPressDelay = 20;
// Frames after a press before looking whether the aim took.
constexpr int kPressCheck = 3;
// Frames the line takes to grow out of the striker after the press.
constexpr int kFirstSettle = 20;
// Frames per candidate: the path check moves with the physics steps, which come every few
// frames in slow motion.
constexpr int kSettle = 8;
// Frames after a release before the player looks at the ball again: the kick takes a moment.
constexpr int kAfterShot = 60;
// Frames to wait after a press the game did not take (a tutorial hint, a camera show).
constexpr int kRetryPress = 30;
// Share of offers (extra time, skip stage, more tries) the player takes.
constexpr float kOfferChance = 0.5f;
// The player's taps draw from a generator of their own, offset from the aim's.
constexpr std::uint32_t kTapSeedOffset = 0x9e3779b9u;

eng::InputEvent pointer(eng::InputEvent::Kind kind, glm::vec2 at) {
    eng::InputEvent e{kind};
    e.position = at;
    return e;
}

glm::vec2 pressPoint() {
    const glm::vec2 screen = eng::Input::screenSize();
    return {screen.x * 0.5f, screen.y * 0.6f};
}

BaseControl* strikerWithBall() {
    const GameLogic* logic = The::GameLogic.get();
    const BallController* ball = The::BallController.get();
    if (!logic || !ball || logic->GamePhase != Phase::Aim || !ball->striker)
        return nullptr;
    const eng::Transform* holder = ball->transform().parent();
    if (!holder || &holder->gameObject() != &ball->striker->gameObject())
        return nullptr;
    return ball->striker.get();
}

float difference(const eng::math::Gradient& a, const eng::math::Gradient& b) {
    float d = 0.0f;
    for (float t : {0.0f, 0.5f, 1.0f}) {
        const auto ca = a.evaluate(t);
        const auto cb = b.evaluate(t);
        d += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b);
    }
    return d;
}

// The colour the game gives the line being shown: it picks one of its three sets (neutral,
// towards a teammate, through an opponent) for the ground line and for the arc.
LineColour lineColour() {
    const PlayerControl* player = The::PlayerControl.get();
    if (!player || !player->isAiming)
        return LineColour::None;
    const bool arc = player->shootAngle >= Var::MIN_SHOOT_ANGLE_VISUALIZE;
    const eng::math::Gradient& shown = arc ? player->airGradient : player->floorGradient;
    const eng::math::Gradient* sets[3] = {
        arc ? &player->neutralAirGradient : &player->neutralFloorGradient,
        arc ? &player->friendlyAirGradient : &player->friendlyFloorGradient,
        arc ? &player->enemyAirGradient : &player->enemyFloorGradient};
    const LineColour names[3] = {LineColour::Neutral, LineColour::Friendly, LineColour::Enemy};
    int nearest = 0;
    for (int i = 1; i < 3; ++i) {
        if (difference(shown, *sets[i]) < difference(shown, *sets[nearest]))
            nearest = i;
    }
    return names[nearest];
}

autoplay::FieldView lookAtField(const BaseControl& striker) {
    autoplay::FieldView view;
    view.striker = striker.transform().position();
    view.strength = striker.strength > 0.0f ? striker.strength : Var::MAX_CHARGE_DIST;
    if (const GameLogic* logic = The::GameLogic.get())
        view.arcs = logic->IsArcShooting();
    if (const BallController* ball = The::BallController.get())
        view.ballMass = std::max(0.01f, ball->GetBallMass());
    view.gravity = std::max(0.1f, -eng::Physics::gravity().y);
    if (const LevelGenerator* level = The::LevelGenerator.get()) {
        if (const eng::GameObject* goal = level->goal.get())
            view.goal = goal->transform().position();
        for (const auto& mate : level->teammates) {
            const FriendlyControl* t = mate.get();
            if (!t || t == &striker || t->friendlyGoalie || !t->gameObject().activeInHierarchy())
                continue;
            view.teammates.push_back(t->transform().position());
        }
    }
    return view;
}

}  // namespace

AutoPlayer::AutoPlayer(float skill, std::uint32_t seed)
    : skill_(std::clamp(skill, 0.0f, 1.0f)),
      random_(seed),
      taps_(kOfferChance, seed ^ kTapSeedOffset) {}

void AutoPlayer::beforeFrame() {
    if (stage_ != Stage::Waiting) {
        sweep();
        return;
    }
    if (strikerWithBall()) {
        taps_.reset();
        if (++holding_ >= kPressDelay)
            startAim();
        return;
    }
    lastKicker_ = nullptr;  // the ball left the foot: the last release was a kick
    holding_ = std::min(holding_, 0);
    if (holding_ < 0)
        ++holding_;
    if (auto button = taps_.next()) {
        eng::InputEvent e{eng::InputEvent::Kind::Click};
        e.target = *button;
        eng::Input::queue(std::move(e));
    }
}

void AutoPlayer::startAim() {
    eng::Input::queue(pointer(eng::InputEvent::Kind::PointerDown, pressPoint()));
    stage_ = Stage::Pressed;
    wait_ = kPressCheck;
}

glm::vec2 AutoPlayer::dragPoint(const AimCandidate& c) const {
    // Dragging away from where the ball should go: down-screen kicks up-field.
    const float perPixel = PlayerControl::PullOf({1.0f, 0.0f}, eng::Input::screenSize());
    const float length = perPixel > 0.0f ? c.pull / perPixel : 0.0f;
    return pressPoint() - length * glm::vec2(std::sin(c.heading), std::cos(c.heading));
}

void AutoPlayer::moveTo(const AimCandidate& c) {
    eng::Input::queue(pointer(eng::InputEvent::Kind::PointerMove, dragPoint(c)));
}

void AutoPlayer::lift(glm::vec2 at) {
    eng::Input::queue(pointer(eng::InputEvent::Kind::PointerUp, at));
    stage_ = Stage::Waiting;
}

void AutoPlayer::sweep() {
    BaseControl* striker = strikerWithBall();
    if (!striker) {  // the play moved on under the finger
        lift(pressPoint());
        holding_ = 0;
        return;
    }
    if (--wait_ > 0)
        return;
    switch (stage_) {
        case Stage::Pressed: {
            const PlayerControl* player = The::PlayerControl.get();
            if (!player || !player->touching) {  // the game did not take the press yet
                lift(pressPoint());
                holding_ = kPressDelay - kRetryPress;
                return;
            }
            view_ = lookAtField(*striker);
            // The same striker still holding the ball after a release: the release did not
            // count (an arc was asked for), so the next aims are lifted.
            idleReleases_ = striker == lastKicker_ ? idleReleases_ + 1 : 0;
            view_.arcsOnly = idleReleases_ > 0;
            candidates_ = autoplay::planAims(view_);
            step_ = 0;
            bestScore_ = -1.0f;
            best_ = {0.0f, autoplay::groundPull(view_), autoplay::Intent::Open, 0.0f};
            moveTo(candidates_[0]);
            stage_ = Stage::Sweeping;
            wait_ = kFirstSettle;
            return;
        }
        case Stage::Sweeping: {
            const float score = autoplay::rateAim(candidates_[step_], lineColour(), view_);
            if (score > bestScore_) {
                bestScore_ = score;
                best_ = candidates_[step_];
            }
            if (++step_ < candidates_.size()) {
                moveTo(candidates_[step_]);
                wait_ = kSettle;
                return;
            }
            // A hand is never exact: the lower the skill, the wider the miss.
            std::normal_distribution<float> error(0.0f, 1.0f);
            const float spread = 1.0f - skill_;
            best_.heading += error(random_) * 0.25f * spread;
            if (best_.pull > autoplay::groundPull(view_))
                best_.pull *= 1.0f + error(random_) * 0.12f * spread;
            moveTo(best_);
            stage_ = Stage::Releasing;
            wait_ = kSettle;
            return;
        }
        case Stage::Releasing:
            lastKicker_ = striker;
            lift(dragPoint(best_));
            holding_ = -kAfterShot;
            return;
        case Stage::Waiting:
            return;
    }
}

}  // namespace striker
