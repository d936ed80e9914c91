/*
 * Turns a camera's settings and transform into matrices, frustum planes and point conversions.
 * worldToCameraMatrix and projectionMatrix are computed on each call, and the view, the
 * conversions and the rays are built on them, so nothing has to be refreshed after a change.
 * Cameras enter a shared list when enabled and leave it when disabled or destroyed; main and
 * allCameras search that list. The end of the file registers the camera's fields for content.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

// Function-level static, so the list exists by the time the first camera asks for it, whatever the
// order of static initialisation.
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}

}  // namespace

// The inverse of the view matrix is the camera's placement in the world: column 3 is its position,
// column 2 its +z axis. viewportPixels stays 0 until the caller sets it.
CameraView CameraView::make(const glm::mat4& view, const glm::mat4& projection, int cullingMask) {
    CameraView v;
    v.view = view;
    v.projection = projection;
    v.viewProjection = projection * view;
    const glm::mat4 inverse = glm::inverse(view);
    v.position = glm::vec3(inverse[3]);
    v.forward = glm::normalize(glm::vec3(inverse[2]));
    v.planes = frustumFromMatrix(v.viewProjection);
    v.cullingMask = cullingMask;
    return v;
}

float CameraView::pixelsAcross(glm::vec3 centre, float diameter) const {
    if (viewportPixels <= 0.0f)
        return 0.0f;
    // projection[1][1] is 1 / tan(half the field of view), or 1 / half the height when
    // orthographic (projection[3][3] == 1, no division by depth).
    const float scale = 0.5f * viewportPixels * projection[1][1];
    if (projection[3][3] != 0.0f)
        return diameter * scale;
    // With 960 pixels and a 60 degree field of view the scale is about 831, so a diameter of 1 at
    // depth 10 covers about 83 pixels.
    const float depth = glm::dot(centre - position, forward);
    return depth > 1e-4f ? diameter * scale / depth : 0.0f;
}

// Erased here as well as in onDisable, so the list holds no dangling pointer however the camera
// goes.
Camera::~Camera() {
    std::erase(enabledCameras(), this);
}

// The search keeps a camera from being listed, and then drawn, twice.
void Camera::onEnable() {
    if (std::find(enabledCameras().begin(), enabledCameras().end(), this) == enabledCameras().end())
        enabledCameras().push_back(this);
}

void Camera::onDisable() {
    std::erase(enabledCameras(), this);
}

// At least one pixel each way, because aspect and screenToViewportPoint divide by this size.
glm::vec2 Camera::pixelSize() const {
    const glm::vec2 screen(Input::screenSize());
    return {std::max(screen.x * rect.z, 1.0f), std::max(screen.y * rect.w, 1.0f)};
}

float Camera::aspect() const {
    const glm::vec2 size = pixelSize();
    return size.x / size.y;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Rigid inverse: scale on the camera object does not distort the view.
    const Transform& t = transform();
    // The conjugate of a unit quaternion is its inverse. The translation is applied first, then
    // the rotation, which undoes the camera's own placement.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(t.rotation()));
    return rotation * glm::translate(glm::mat4(1.0f), -t.position());
}

// Settings are clamped, not rejected: the near plane stays above 0, the far plane beyond it and
// the field of view below 180 degrees. The NO variants give depth -1 to 1, the range
// frustumFromMatrix expects.
glm::mat4 Camera::projectionMatrix() const {
    const float nearZ = std::max(nearClipPlane, 1e-4f);
    const float farZ = std::max(farClipPlane, nearZ + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
    }
    const float fov = glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect(), nearZ, farZ);
}

CameraView Camera::view() const {
    return CameraView::make(worldToCameraMatrix(), projectionMatrix(), cullingMask);
}

// z is the depth in front of the camera, not the clip depth, so it can be handed back to
// viewportToWorldPoint.
glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

glm::vec3 Camera::viewportToScreenPoint(glm::vec3 v) const {
    const glm::vec2 screen(Input::screenSize());
    const glm::vec2 size = pixelSize();
    return {screen.x * rect.x + v.x * size.x, screen.y * rect.y + v.y * size.y, v.z};
}

glm::vec3 Camera::screenToViewportPoint(glm::vec3 s) const {
    const glm::vec2 screen(Input::screenSize());
    const glm::vec2 size = pixelSize();
    return {(s.x - screen.x * rect.x) / size.x, (s.y - screen.y * rect.y) / size.y, s.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

glm::vec3 Camera::viewportToWorldPoint(glm::vec3 v) const {
    // The point at distance z along the view through (x, y).
    const glm::mat4 inverse = glm::inverse(viewProjectionMatrix());
    const glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
    auto unproject = [&](float z) {
        const glm::vec4 p = inverse * glm::vec4(ndc, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    const glm::vec3 nearPoint = unproject(-1.0f), farPoint = unproject(1.0f);
    const glm::vec3 forward = transform().forward();
    const float nearDepth = glm::dot(nearPoint - transform().position(), forward);
    const float farDepth = glm::dot(farPoint - transform().position(), forward);
    // Depth grows evenly along the line from near to far, with or without perspective. With planes
    // at 0.3 and 1000, z = 10 gives t = 9.7 / 999.7, about 0.0097.
    const float t = (v.z - nearDepth) / (farDepth - nearDepth);
    return nearPoint + (farPoint - nearPoint) * t;
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 s) const {
    return viewportToWorldPoint(screenToViewportPoint(s));
}

// Two points one unit of depth apart give the direction, which also works for orthographic
// cameras, whose rays are parallel.
Ray Camera::viewportPointToRay(glm::vec2 v) const {
    const glm::vec3 a = viewportToWorldPoint({v.x, v.y, nearClipPlane});
    const glm::vec3 b = viewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
    return Ray(a, b - a);
}

Ray Camera::screenPointToRay(glm::vec2 s) const {
    const glm::vec3 v = screenToViewportPoint({s.x, s.y, 0.0f});
    return viewportPointToRay({v.x, v.y});
}

FrustumPlanes Camera::frustumPlanes() const {
    return frustumFromMatrix(viewProjectionMatrix());
}

// Rebuilds the planes on each call; for many boxes take frustumPlanes once and use testPlanesAABB.
bool Camera::sees(const Bounds& b) const {
    return testPlanesAABB(frustumPlanes(), b);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> list;
    for (Camera* c : enabledCameras()) {
        if (c->isActiveAndEnabled())
            list.push_back(c);
    }
    // Stable, so cameras of equal depth keep the order in which they were enabled.
    std::stable_sort(list.begin(), list.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return list;
}

// The first active camera is remembered as a fallback while the search goes on for a tagged one;
// nullptr when no camera is active.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : enabledCameras()) {
        if (!c->isActiveAndEnabled())
            continue;
        if (c->gameObject().compareTag("MainCamera"))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

namespace {
// Runs during static initialisation. The && puts the enum's registration before the class that has
// a field of that type.
[[maybe_unused]] const bool registered =
    registerEnum<CameraClear>({{"Skybox", CameraClear::Skybox},
                               {"SolidColor", CameraClear::SolidColor},
                               {"Depth", CameraClear::Depth},
                               {"Nothing", CameraClear::Nothing}}) &&
    reflect<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("rect", &Camera::rect);
}  // namespace

}  // namespace eng
