#include "game/autoplay/auto_player.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/actors/line_path_checker.h"
#include "game/actors/player_control.h"
#include "game/autoplay/screen_taps.h"
#include "game/core/game_logic.h"
#include "game/core/phase.h"
#include "game/core/the.h"

namespace striker {
namespace {

// Frames between taps, so a screen has time to close before the next one is read.
constexpr int kTapCooldown = 30;
// Frames the aim line gets to settle (the path box must meet the characters) per candidate.
constexpr int kSettleFrames = 3;
// Frames with the ball and no press in between, so a tutorial hand or a camera move can finish.
constexpr int kPressDelay = 20;
// Frames after a release before the player looks at the ball again: the kick takes a moment.
constexpr int kAfterShot = 90;

eng::InputEvent pointer(eng::InputEvent::Kind kind, glm::vec2 at) {
    eng::InputEvent e{kind};
    e.position = at;
    return e;
}

glm::vec2 pressPoint() {
    const glm::vec2 screen = eng::Input::screenSize();
    return {screen.x * 0.5f, screen.y * 0.6f};
}

bool strikerHasBall() {
    const GameLogic* logic = The::GameLogic.get();
    const BallController* ball = The::BallController.get();
    if (!logic || !ball || logic->GamePhase != Phase::Aim || !ball->striker)
        return false;
    const eng::Transform* holder = ball->transform().parent();
    return holder && &holder->gameObject() == &ball->striker->gameObject();
}

float nearest(const std::vector<eng::Ref<eng::GameObject>>& list, glm::vec3 from) {
    float best = std::numeric_limits<float>::infinity();
    for (const auto& o : list) {
        if (o)
            best = std::min(best, glm::distance(o->transform().position(), from));
    }
    return best;
}

}  // namespace

AutoPlayer::AutoPlayer(float skill, std::uint32_t seed)
    : skill_(std::clamp(skill, 0.0f, 1.0f)), random_(seed) {
    for (float pull : {0.22f, 0.3f}) {
        for (float heading : {0.0f, -0.25f, 0.25f, -0.5f, 0.5f, -0.8f, 0.8f})
            candidates_.push_back({heading, pull});
    }
}

void AutoPlayer::beforeFrame() {
    if (cooldown_ > 0)
        --cooldown_;
    if (strikerHasBall() || step_ >= 0) {
        aim();
        return;
    }
    wait_ = 0;
    if (cooldown_ == 0) {
        if (auto button = autoplay::buttonToTap()) {
            eng::InputEvent e{eng::InputEvent::Kind::Click};
            e.target = *button;
            eng::Input::queue(std::move(e));
            cooldown_ = kTapCooldown;
        }
    }
}

glm::vec2 AutoPlayer::dragPoint(const Candidate& c) const {
    // Dragging away from where the ball should go: down-screen kicks up-field.
    const float length = c.pull * static_cast<float>(eng::Input::screenSize().y);
    return pressPoint() - length * glm::vec2(std::sin(c.heading), std::cos(c.heading));
}

void AutoPlayer::moveTo(const Candidate& c) {
    eng::Input::queue(pointer(eng::InputEvent::Kind::PointerMove, dragPoint(c)));
}

// How good a release on the current line would be: a clear pass to a teammate best, then a clear
// line up-field, then anything.
float AutoPlayer::rateLine() const {
    const PlayerControl* player = The::PlayerControl.get();
    const LinePathChecker* checker = player ? player->linePathChecker.get() : nullptr;
    if (!checker)
        return 0.0f;
    const glm::vec3 from = player->transform().position();
    const bool enemies = !checker->enemiesInZone.empty();
    const bool friends = !checker->friendlyInZone.empty();
    const float forward = 1.0f - std::abs(candidates_[step_].heading);
    if (friends && (!enemies || nearest(checker->friendlyInZone, from) <=
                                    nearest(checker->enemiesInZone, from)))
        return 3.0f + forward;
    if (!enemies)
        return 2.0f + forward;
    return forward;
}

void AutoPlayer::aim() {
    const int count = static_cast<int>(candidates_.size());
    if (step_ < 0) {
        if (cooldown_ > 0 || ++wait_ < kPressDelay)
            return;
        eng::Input::queue(pointer(eng::InputEvent::Kind::PointerDown, pressPoint()));
        step_ = 0;
        wait_ = 0;
        bestScore_ = -1.0f;
        moveTo(candidates_[0]);
        return;
    }
    if (!strikerHasBall()) {  // the play moved on under the finger
        eng::Input::queue(pointer(eng::InputEvent::Kind::PointerUp, pressPoint()));
        step_ = -1;
        wait_ = 0;
        return;
    }
    if (++wait_ < kSettleFrames)
        return;
    wait_ = 0;
    if (step_ < count) {
        const float score = rateLine();
        if (score > bestScore_) {
            bestScore_ = score;
            best_ = candidates_[step_];
        }
        if (++step_ < count) {
            moveTo(candidates_[step_]);
            return;
        }
        // A hand is never exact: the lower the skill, the wider the miss.
        std::normal_distribution<float> error(0.0f, 1.0f);
        const float spread = 1.0f - skill_;
        Candidate shot = best_;
        shot.heading += error(random_) * 0.3f * spread;
        shot.pull = std::max(0.05f, shot.pull * (1.0f + error(random_) * 0.3f * spread));
        best_ = shot;
        moveTo(shot);
        step_ = count;
        return;
    }
    eng::Input::queue(pointer(eng::InputEvent::Kind::PointerUp, dragPoint(best_)));
    step_ = -1;
    cooldown_ = kAfterShot;
}

}  // namespace striker
