/*
 * Holds the scene's look in one shared state: a private copy of the sky material, the ambient
 * colour and the enabled lights. Light components enter and leave the list as they are switched,
 * and a Sky component pushes its values in when enabled. The sun queries use the first active
 * light and fall back to fixed values when there is none.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/assets/reflect.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace eng {
namespace {

struct State {
    std::unique_ptr<Material> sky;
    math::Color ambient = math::Color::fromBytes(140, 150, 170);
    std::vector<Light*> lights;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

Material* RenderSettings::skybox() {
    if (!state().sky)
        setSkybox(nullptr);
    return state().sky.get();
}

// Null selects the built-in sky. Each call replaces the copy, so pointers from earlier skybox()
// calls become invalid. The new copy is made before the old one is freed, so passing skybox()
// itself works.
void RenderSettings::setSkybox(const Material* m) {
    const Material* from = m ? m : Material::builtin("Sky");
    state().sky = std::make_unique<Material>(*from);
}

math::Color RenderSettings::ambientLight() {
    return state().ambient;
}

void RenderSettings::setAmbientLight(math::Color c) {
    state().ambient = c;
}

glm::vec3 RenderSettings::sunDirection() {
    if (Light* l = Light::sun())
        return glm::normalize(l->transform().forward());
    // High and to the side, shining up the field.
    return glm::normalize(glm::vec3(-0.45f, -0.8f, 0.4f));
}

math::Color RenderSettings::sunColor() {
    if (Light* l = Light::sun())
        return l->color * l->intensity;
    return math::Color::fromBytes(255, 246, 230);
}

// The lights stay, since they belong to live components that remove themselves. The sky is copied
// anew at the next skybox() call.
void RenderSettings::reset() {
    state().sky.reset();
    state().ambient = math::Color::fromBytes(140, 150, 170);
}

Light::~Light() {
    std::erase(state().lights, this);
}

void Light::onEnable() {
    if (std::find(state().lights.begin(), state().lights.end(), this) == state().lights.end())
        state().lights.push_back(this);
}

void Light::onDisable() {
    std::erase(state().lights, this);
}

// The list is in order of enabling, so a light switched off and on again moves behind the others.
Light* Light::sun() {
    for (Light* l : state().lights) {
        if (l->isActiveAndEnabled())
            return l;
    }
    return nullptr;
}

// The values are copied at this moment: later changes to the fields wait for the next enable, and
// disabling the component leaves its look in place. With several skies, the last one enabled wins.
void Sky::onEnable() {
    RenderSettings::setSkybox(material);
    RenderSettings::setAmbientLight(ambientColor);
}

namespace {
[[maybe_unused]] const bool registered =
    reflect<Light>("Light").field("color", &Light::color).field("intensity", &Light::intensity) &&
    reflect<Sky>("Sky").field("material", &Sky::material).field("ambientColor", &Sky::ambientColor);
}  // namespace

}  // namespace eng
