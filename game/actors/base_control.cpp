#include "game/actors/base_control.h"

#include "engine/assets/reflect.h"
#include "engine/core/trace.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered =
    eng::registerEnum<BaseControl::State>({{"Idle", BaseControl::State::Idle},
                                           {"Move", BaseControl::State::Move},
                                           {"MoveWithBall", BaseControl::State::MoveWithBall},
                                           {"Dive", BaseControl::State::Dive}});
}  // namespace

void BaseControl::Fire(const char* trigger) {
    eng::trace::write("anim", {{"who", name()}, {"trigger", trigger}});
}

void BaseControl::SetTriggerRun() {
    Fire("run");
}
void BaseControl::FreezeTriggerRun() {
    Fire("runFreeze");
}
void BaseControl::SetTriggerIdle() {
    Fire("idle");
}
void BaseControl::SetTriggerKickStart() {
    Fire("kickStart");
}
void BaseControl::SetTriggerKick() {
    Fire("kick");
}
void BaseControl::SetTriggerGoalIdle() {
    Fire("goal");
}
void BaseControl::SetTriggerTackle() {
    Fire("tackle");
}
void BaseControl::SetTriggerDefeatIdle() {
    Fire("DefeatIdle");
}
void BaseControl::SetTriggerVictorydle() {
    Fire("Victory");
}
void BaseControl::SetTriggerBallIdle() {
    SetTriggerIdle();
}

}  // namespace striker
