/*
 * Stretches a stage's field plane to its size in field units and registers the stage's settings
 * with the asset reflection.
 */
#include "game/levels/field_controller.h"

#include "engine/assets/reflect.h"
#include "engine/core/transform.h"

// Width goes to x and length to z, while y stays 1: width 4, length 6 and unit 0.5 give a scale of
// (2, 1, 3). Without a plane nothing happens.
void FieldController::SetSize(float unit) {
    if (eng::GameObject* plane = fieldObject.get()) {
        plane->transform().setLocalScale(
            glm::vec3(static_cast<float>(width) * unit, 1.0f, static_cast<float>(length) * unit));
    }
}

namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<FieldController>("FieldController")
        .field("fieldObject", &FieldController::fieldObject)
        .field("backCollider", &FieldController::backCollider)
        .field("width", &FieldController::width)
        .field("length", &FieldController::length)
        .field("hasGoalie", &FieldController::hasGoalie)
        .field("canBeMirrored", &FieldController::canBeMirrored)
        .field("objectsToMirror", &FieldController::objectsToMirror)
        .field("targetType", &FieldController::targetType);

}  // namespace
