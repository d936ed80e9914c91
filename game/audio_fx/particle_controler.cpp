/*
 * Shows, moves and times a set of effect objects, and keeps a few of them on the ball. One table
 * of member pointers drives both the field registration and the switch-off in awake, which also
 * publishes the controller through The. The ShowParticle overloads check the object, move it if a
 * place is given and end in show, which starts or replays it; those with a time then start
 * HideAfter. The delayed calls wait in a coroutine of their own before they enter ShowParticle.
 * update works apart from all this and carries the follow object along with the ball.
 */
#include "game/audio_fx/particle_controler.h"

#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/actors/ball_controller.h"
#include "game/audio_fx/effect_replay.h"
#include "game/core/the.h"

namespace striker {
namespace {

using P = ParticleControler;

// Every effect object the controller holds, in one table: registration and the switch-off at
// creation both walk it.
struct EffectField {
    const char* name;
    // A pointer to member names a field without needing an object, so the table can exist before
    // any controller does; awake applies it with this->*.
    eng::Ref<eng::GameObject> P::*member;
};
const EffectField kEffects[] = {
    {"collisionLight", &P::collisionLight},
    {"collisionFriendly", &P::collisionFriendly},
    {"collisionEnemy", &P::collisionEnemy},
    {"collisionGoalie", &P::collisionGoalie},
    {"goalCollision", &P::goalCollision},
    {"landing", &P::landing},
    {"targetDestroyEffect", &P::targetDestroyEffect},
    {"trail", &P::trail},
    {"groundFollow", &P::groundFollow},
    {"airFollow", &P::airFollow},
    {"followBallObject", &P::followBallObject},
    {"celebration", &P::celebration},
    {"coinCollectParticle", &P::coinCollectParticle},
    {"cardOpenParticle", &P::cardOpenParticle},
    {"shopBuyParticle", &P::shopBuyParticle},
    {"shopAllBoughtParticle", &P::shopAllBoughtParticle},
    {"goldEffect", &P::goldEffect},
    {"shopNewEffect", &P::shopNewEffect},
    {"playLuckyLadder", &P::playLuckyLadder},
    {"luckyLadderTitle", &P::luckyLadderTitle},
};

bool registerFields() {
    auto type = eng::reflect<P>("ParticleControler");
    for (const EffectField& f : kEffects)
        type.field(f.name, f.member);
    // These two are not object references, so they stand outside the table: they are registered
    // here and awake does not touch them.
    type.field("ballTrail", &P::ballTrail).field("followBall", &P::followBall);
    return true;
}
// Initialising this constant is what runs the registration; nothing reads its value, hence
// maybe_unused.
[[maybe_unused]] const bool registered = registerFields();

// Switches an effect on; one that is already on bursts again where it is now, so a second contact
// in quick succession shows as well as the first.
void show(eng::GameObject& go) {
    if (go.activeSelf())
        ReplayEffect(go);
    else
        go.setActive(true);
}

// Switches an object on or off only when it is not already so (switching restarts effects).
void setShown(eng::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown)
        go->setActive(shown);
}

}  // namespace

void ParticleControler::awake() {
    The::particleControler = this;
    // The follow object carries the trail and both follow effects; it stays on and only its
    // children are switched.
    for (const EffectField& f : kEffects) {
        if (f.member == &P::followBallObject)
            continue;
        if (eng::GameObject* go = (this->*f.member).get())
            go->setActive(false);
    }
}

void ParticleControler::update() {
    // While followBall is off nothing below is moved or switched, so the follow effects stay as
    // they were last left.
    if (!followBall)
        return;
    BallController* ball = The::BallController.get();
    eng::GameObject* follow = followBallObject.get();
    if (!ball || !follow)
        return;
    const glm::vec3 at = ball->transform().position();
    follow->transform().setPosition(at);
    // The comparison is strict: at a height of exactly 0.6 the ball still counts as on the ground,
    // at 0.7 as in the air.
    const bool inAir = at.y > kAirHeight;
    setShown(airFollow.get(), inAir);
    setShown(groundFollow.get(), !inAir);
    setShown(trail.get(), true);
}

bool ParticleControler::Usable(eng::GameObject* particle) const {
    return particle && !particle->isDestroyed();
}

void ParticleControler::ShowParticle(eng::GameObject* particle, glm::vec3 position,
                                     float waitTime) {
    if (!Usable(particle))
        return;
    // The transform is used before the inner overload makes its own check, so the check above is
    // needed too. Moving first lets the effect start at its new place.
    particle->transform().setPosition(position);
    ShowParticle(particle, waitTime);
}

void ParticleControler::ShowParticle(eng::GameObject* particle) {
    if (Usable(particle))
        show(*particle);
}

void ParticleControler::ShowParticle(eng::GameObject* particle, glm::vec3 position) {
    if (!Usable(particle))
        return;
    particle->transform().setPosition(position);
    show(*particle);
}

void ParticleControler::ShowParticle(eng::GameObject* particle, float waitTime) {
    if (!Usable(particle))
        return;
    show(*particle);
    // HideAfter takes a Ref, not the raw pointer, because the object may be gone by the time the
    // wait ends.
    startCoroutine(HideAfter(particle, waitTime));
}

void ParticleControler::ShowParticle(eng::GameObject* particle, eng::Transform* target,
                                     float waitTime) {
    if (!Usable(particle) || !target)
        return;
    // The target's position is read once, here; the effect does not follow the target afterwards.
    ShowParticle(particle, target->position(), waitTime);
}

// Despite the name the object is only switched off after waitTime, not destroyed, so it can be
// shown again.
void ParticleControler::DestroyParticleAfterTime(eng::GameObject* particle, float waitTime) {
    ShowParticle(particle, waitTime);
}

void ParticleControler::ShowParticleWithDelay(eng::GameObject* particle, eng::Transform* target,
                                              float waitTime, float disableTime) {
    if (!Usable(particle) || !target)
        return;
    // The target goes in as its game object so that the coroutine can hold it by Ref and notice if
    // it disappears during the wait.
    startCoroutine(ShowAfter(particle, &target->gameObject(), waitTime, disableTime));
}

void ParticleControler::ShowParticleWithDelay(eng::GameObject* particle, eng::Transform* target,
                                              eng::Transform* checkPosition, float disableTime) {
    if (!Usable(particle) || !target || !checkPosition)
        return;
    startCoroutine(
        ShowWhenNear(particle, &target->gameObject(), &checkPosition->gameObject(), disableTime));
}

void ParticleControler::ShowDestroyParticle(eng::GameObject* particle, glm::vec3 position,
                                            float waitTime) {
    if (!Usable(particle))
        return;
    particle->setActive(true);
    particle->transform().setPosition(position);
    startCoroutine(RemoveAfter(particle, waitTime));
}

void ParticleControler::SetCollisionColor(const eng::math::Color& color) {
    eng::GameObject* enemy = collisionEnemy.get();
    if (!enemy)
        return;
    for (eng::ParticleSystem* ps : enemy->getComponentsInChildren<eng::ParticleSystem>(true))
        ps->startColor = color;
}

eng::Routine ParticleControler::HideAfter(eng::Ref<eng::GameObject> particle, float waitTime) {
    co_await eng::WaitForSecondsRealtime{waitTime};
    if (eng::GameObject* go = particle.get())
        go->setActive(false);
}

eng::Routine ParticleControler::RemoveAfter(eng::Ref<eng::GameObject> particle, float waitTime) {
    co_await eng::WaitForSecondsRealtime{waitTime};
    if (eng::GameObject* go = particle.get())
        eng::destroy(go);
}

// The target's position is read after the wait, so the effect appears where the target is then.
// disableTime starts counting only at that moment: with a waitTime of 0.5 and a disableTime of 2,
// the effect shows at 0.5 s and goes off at 2.5 s. A particle lost meanwhile arrives as null and
// ShowParticle ignores it.
eng::Routine ParticleControler::ShowAfter(eng::Ref<eng::GameObject> particle,
                                          eng::Ref<eng::GameObject> target, float waitTime,
                                          float disableTime) {
    co_await eng::WaitForSecondsRealtime{waitTime};
    if (eng::GameObject* go = target.get())
        ShowParticle(particle.get(), &go->transform(), disableTime);
}

eng::Routine ParticleControler::ShowWhenNear(eng::Ref<eng::GameObject> particle,
                                             eng::Ref<eng::GameObject> target,
                                             eng::Ref<eng::GameObject> check, float disableTime) {
    // The condition captures the references by value and resolves them at every test, so it
    // measures where both objects are now. Height counts in the distance, and exactly 1 unit is
    // near enough.
    co_await eng::WaitUntil{[target, check] {
        eng::GameObject* t = target.get();
        eng::GameObject* c = check.get();
        // A vanished end stops the wait; nothing is shown then.
        return !t || !c ||
               glm::distance(t->transform().position(), c->transform().position()) <= 1.0f;
    }};
    // The wait also ends when either object has vanished, so both are looked up again before
    // anything is shown. The effect appears at the target, not at the check object.
    eng::GameObject* t = target.get();
    if (t && check.get())
        ShowParticle(particle.get(), &t->transform(), disableTime);
}

}  // namespace striker
