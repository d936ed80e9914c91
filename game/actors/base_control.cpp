#include "game/actors/base_control.h"

#include "engine/assets/reflect.h"
#include "engine/core/random.h"
#include "game/actors/enemy_control.h"
#include "game/actors/friendly_control.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::registerEnum<BaseControl::State>({{"Idle", BaseControl::State::Idle},
                                           {"Move", BaseControl::State::Move},
                                           {"MoveWithBall", BaseControl::State::MoveWithBall},
                                           {"Dive", BaseControl::State::Dive}});
using B = BaseControl;
[[maybe_unused]] const bool fields = eng::reflect<B>("BaseControl")
                                         .field("currentState", &B::currentState)
                                         .field("ableToMove", &B::ableToMove)
                                         .field("animator", &B::animator)
                                         .field("xOffset", &B::xOffset)
                                         .field("zOffset", &B::zOffset)
                                         .field("strength", &B::strength)
                                         .field("speed", &B::speed)
                                         .field("ballStartPosition", &B::ballStartPosition) &&
                                     eng::reflect<FriendlyControl, B>("FriendlyControl") &&
                                     eng::reflect<EnemyControl, B>("EnemyControl") &&
                                     eng::reflect<GoalieControl, EnemyControl>("GoalieControl");
}  // namespace

void BaseControl::FindDirection(bool) {}

void BaseControl::InverseDirection() {}

eng::Animator* BaseControl::Anim() {
    if (!animator)
        animator = gameObject().getComponentInChildren<eng::Animator>(true);
    return animator.get();
}

void BaseControl::Set(const char* trigger) {
    if (eng::Animator* a = Anim())
        a->setTrigger(trigger);
}

void BaseControl::Reset(const char* trigger) {
    if (eng::Animator* a = Anim())
        a->resetTrigger(trigger);
}

void BaseControl::SetTriggerRun() {
    if (!canMove) {
        SetTriggerIdle();
        return;
    }
    Reset("idle");
    Set("run");
}

void BaseControl::FreezeTriggerRun() {
    Set("runFreeze");
}

void BaseControl::SetTriggerKickStart() {
    Reset("run");
    Reset("runFreeze");
    Set("kickStart");
    kickStartTriggerSet = true;
}

void BaseControl::SetTriggerKick() {
    Set("kick");
}

void BaseControl::SetTriggerIdle() {
    Reset("run");
    Set("idle");
}

void BaseControl::SetTriggerGoalIdle() {
    Reset("run");
    if (eng::Animator* a = Anim())
        a->setInteger("goal_index", eng::Random::range(1, 4));
    Set("goal");
}

void BaseControl::SetTriggerTackle() {
    Reset("run");
    Set("tackle");
}

void BaseControl::SetTriggerDefeatIdle() {
    kickStartTriggerSet = false;
    Reset("run");
    Reset("idle");
    startCoroutine(PlayPoseLater("DefeatIdle"));
}

void BaseControl::SetTriggerVictorydle() {
    kickStartTriggerSet = false;
    Reset("run");
    Reset("idle");
    startCoroutine(PlayPoseLater("Victory_" + std::to_string(eng::Random::range(1, 5))));
}

void BaseControl::SetTriggerBallIdle() {
    SetTriggerIdle();
}

eng::Routine BaseControl::PlayPoseLater(std::string state) {
    co_await eng::NextFrame{};
    if (eng::Animator* a = Anim())
        a->play(state, 0, eng::Random::range(0.0f, 1.0f));
}

}  // namespace striker
