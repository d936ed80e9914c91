/*
 * Small helpers through which field objects query the match, give feedback and end a play without
 * handling the controllers themselves. Those that need a controller look it up in The on every
 * call, so they follow a scene reload. If the slot is empty, a query gives false or Phase::None
 * and an action does nothing.
 */
#include "game/field/field_feedback.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "game/actors/ball_controller.h"
#include "game/actors/base_control.h"
#include "game/audio_fx/particle_controler.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"

namespace striker::field {

namespace {
constexpr float kWhistleDelay = 0.7f;
}

bool PlayLive() {
    GameLogic* logic = The::GameLogic.get();
    return logic && logic->playing;
}

Phase CurrentPhase() {
    GameLogic* logic = The::GameLogic.get();
    return logic ? logic->GamePhase : Phase::None;
}

bool BallLoose() {
    BallController* ball = The::BallController.get();
    return ball && ball->rolling;
}

void Play(Clip clip, float delay) {
    SoundController* sound = The::SoundController.get();
    if (!sound)
        return;
    switch (clip) {
        case Clip::Bounds:
            return sound->PlaySound(sound->collisionBounds, delay);
        case Clip::GoalNet:
            return sound->PlaySound(sound->collisonGoalNet, delay);
        case Clip::GoalFrame:
            return sound->PlaySound(sound->collisionGoalFrame, delay);
        case Clip::Whistle:
            return sound->PlaySound(sound->whistle, delay);
        case Clip::Tension:
            return sound->PlaySound(sound->tension, delay);
        case Clip::CrowdCheer:
            return sound->PlaySound(sound->crowdCheer, delay);
    }
}

void ShowCollisionLight(glm::vec3 point, float seconds) {
    if (ParticleControler* particles = The::particleControler.get())
        particles->ShowParticle(particles->collisionLight.get(), point, seconds);
}

void BounceFeedback(glm::vec3 point) {
    Play(Clip::Bounds);
    ShowCollisionLight(point);
}

void Whistle() {
    // Silent unless a play is live, so a caller that also ends the play asks for the whistle
    // first.
    if (PlayLive())
        Play(Clip::Whistle, kWhistleDelay);
}

void EndPlay(Phase phase, glm::vec3 position) {
    if (GameLogic* logic = The::GameLogic.get())
        logic->EndPlay(phase, position, false);
}

glm::vec3 ContactPoint(const eng::Collision& collision) {
    // Only the first contact is used. Without contacts the position of the collision's transform
    // stands in, and without that the world origin.
    if (!collision.contacts.empty())
        return collision.contacts.front().point;
    return collision.transform ? collision.transform->position() : glm::vec3(0.0f);
}

BaseControl* Character(const eng::GameObject* other) {
    // The tag is tested on the object that was hit, while BaseControl may sit on a parent, so a
    // character's child collider needs the Piece tag itself to be recognised.
    if (!other || !other->compareTag("Piece"))
        return nullptr;
    return other->getComponentInParent<BaseControl>();
}

void ReleasePreviousController() {
    if (BallController* ball = The::BallController.get())
        ball->previousController = nullptr;
}

}  // namespace striker::field
