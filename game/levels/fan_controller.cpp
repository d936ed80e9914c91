/*
 * Gives a crowd member its pose, side and colours. On start a cheer is queued, a random draw picks
 * the side, and the body gets that side's plain material, with a shirt's texture and colour laid
 * over it when one is found. Both pose setters share one coroutine handle, so a new pose replaces
 * one still waiting.
 */
#include "game/levels/fan_controller.h"

#include "engine/assets/reflect.h"
#include "engine/core/random.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/levels/level_generator.h"
#include "game/levels/team_look.h"

namespace striker {
namespace {
using F = FanController;
[[maybe_unused]] const bool registered = eng::reflect<F>("FanController")
                                             .field("animator", &F::animator)
                                             .field("meshRenderer", &F::meshRenderer)
                                             .field("friendlyColor", &F::friendlyColor)
                                             .field("enemyColor", &F::enemyColor);
}  // namespace

void FanController::start() {
    SetTriggerVictorydle();
    isEnemy = eng::Random::value() < 0.5f;
    const LevelGenerator* generator = The::LevelGenerator.get();
    const BigGameLevel* big = generator ? generator->bigGameLevel() : nullptr;
    if (isEnemy) {
        // The opponents' fans wear their team's shirt in a big game, else the template look.
        Wear(enemyColor);
        if (const ShirtSkin* theirs = teamLook::BigGameShirt(big))
            SetSkinEnemy(*theirs);
        return;
    }
    // The plain material goes on first because SetSkin writes into the material the body has by
    // then; in the other order Wear would replace the shirt.
    Wear(friendlyColor);
    if (const ShirtSkin* ours = teamLook::FindShirt(teamLook::OwnShirtKey(big), false))
        SetSkin(*ours);
}

void FanController::Wear(const eng::Material* material) {
    if (eng::MeshRenderer* body = meshRenderer.get(); body && material)
        body->setSharedMaterial(material);
}

void FanController::SetSkin(const ShirtSkin& skin) {
    eng::MeshRenderer* body = meshRenderer.get();
    if (!body)
        return;
    eng::Material* m = body->material();
    m->mainTexture = skin.texture;
    m->color = skin.color;
}

void FanController::SetSkinEnemy(const ShirtSkin& skin) {
    SetSkin(skin);
}

void FanController::SetTriggerVictorydle() {
    // Stopping the earlier routine keeps a pose still waiting for its frame from starting after
    // this one.
    stopCoroutine(pose_);
    pose_ = startCoroutine(PlayLater("Victory_" + std::to_string(eng::Random::range(1, 5))));
}

void FanController::SetTriggerDefeatIdle() {
    stopCoroutine(pose_);
    pose_ = startCoroutine(PlayLater("DefeatIdle"));
}

// The name is taken by value: the caller's temporary string is gone when the routine resumes, so a
// reference would dangle.
eng::Routine FanController::PlayLater(std::string state) {
    if (!animator)
        animator = gameObject().getComponentInChildren<eng::Animator>(true);
    if (eng::Animator* a = animator.get()) {
        a->resetTrigger("run");
        a->resetTrigger("idle");
    }
    co_await eng::NextFrame{};
    // From a random point, so neighbours never cheer in step.
    if (eng::Animator* a = animator.get())
        a->play(state, 0, eng::Random::value());
}

}  // namespace striker
