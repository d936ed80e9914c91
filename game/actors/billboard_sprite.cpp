/*
 * Copies the main camera's facing, not the direction to its position, into the object's rotation
 * on every update; the camera is looked up once at start, and without one the rotation is left
 * alone.
 */
#include "game/actors/billboard_sprite.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/render/camera.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<billboardSprite>("billboardSprite");
}

void billboardSprite::start() {
    m_Camera = eng::Camera::main();
}

void billboardSprite::update() {
    const eng::Camera* camera = m_Camera.get();
    if (!camera)
        return;
    const glm::quat q = camera->transform().rotation();
    transform().setRotation(
        eng::math::lookRotation(q * glm::vec3(0, 0, 1), q * glm::vec3(0, 1, 0)));
}

}  // namespace striker
