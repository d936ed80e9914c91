/*
 * Puts the worn ball skin on the ball's renderer, mesh filter and trail, and sends landing dust
 * through the shared particle controller. With no skin to wear, the ball keeps its look and the
 * saved key is returned instead of a worn one. The particle controller may be absent, in which
 * case just the gold effect, trail and dust are skipped.
 */
#include "game/actors/ball_effects.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/actors/ball_controller.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/meta/skin_catalogue.h"

namespace striker {

std::string WearBallSkin(BallController& ball) {
    const BallSkin* skin = skins::WornBall();
    ParticleControler* particles = The::particleControler.get();
    if (particles) {
        const GameLogic* logic = The::GameLogic.get();
        // Set before the skin check, so the gold effect follows the bonus level even when no skin
        // is found.
        if (eng::GameObject* gold = particles->goldEffect.get())
            gold->setActive(logic && logic->isBonusLevel);
    }
    if (!skin)
        return Var::saveData.selectedBallSkin;
    if (eng::MeshRenderer* renderer = ball.meshRenderer.get()) {
        if (skin->material) {
            // The texture goes onto a copy, because writing to the skin's own material would
            // change it for every other user.
            auto material = std::make_shared<eng::Material>(*skin->material);
            if (skin->texture)
                material->mainTexture = skin->texture;
            renderer->setMaterial(std::move(material));
        }
        if (skin->mesh) {
            if (eng::MeshFilter* filter = ball.meshFilter.get())
                filter->mesh = skin->mesh;
            renderer->mesh = skin->mesh;
        }
    }
    if (eng::TrailRenderer* trail = particles ? particles->ballTrail.get() : nullptr) {
        trail->colorGradient = skin->trailColor;
        if (skin->trailMaterial)
            trail->setSharedMaterial(skin->trailMaterial);
    }
    return skin->key;
}

void ShowLandingDust(glm::vec3 position) {
    if (ParticleControler* particles = The::particleControler.get())
        particles->ShowParticle(particles->landing.get(), position);
}

}  // namespace striker
