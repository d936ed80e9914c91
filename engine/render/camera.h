#pragma once
// Perspective camera in the left-handed world: it looks along its transform's +z with +y up.
// Viewport points are (x, y) in [0, 1] from the bottom-left corner plus z = the distance in
// front of the camera along its forward axis; screen points are the same in pixels of the
// camera's part of the screen (eng::Input::screenSize(), also headless).
//
// Content: {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//           "depth": 0, "clearFlags": "Skybox" | "SolidColor" | "Depth" | "Nothing",
//           "backgroundColor": "#304050", "cullingMask": -1, "orthographic": false,
//           "orthographicSize": 5, "rect": [0, 0, 1, 1]}
// The main camera is the first enabled camera on an object tagged "MainCamera", else the
// first enabled camera.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/ray.h"
#include "engine/render/bounds.h"

namespace eng {

enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

// What drawing needs of a point of view; cameras make one, and so do model previews.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    FrustumPlanes planes{};
    int cullingMask = -1;
    // Height of the viewport in pixels when drawn (0: unknown, parts keep their full detail).
    float viewportPixels = 0.0f;

    // How many pixels a sphere of this diameter around a world point covers across the
    // viewport (0 when the viewport is unknown or the point is behind the camera).
    float pixelsAcross(glm::vec3 centre, float diameter) const;

    static CameraView make(const glm::mat4& view, const glm::mat4& projection, int cullingMask);
};

class Camera : public Component {
  public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in increasing depth
    CameraClear clearFlags = CameraClear::Skybox;
    math::Color backgroundColor = math::Color::fromBytes(49, 77, 121);
    int cullingMask = -1;  // layers drawn (bit per layer)
    bool orthographic = false;
    float orthographicSize = 5.0f;           // half the height
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // part of the screen, normalised

    float aspect() const;
    glm::vec2 pixelSize() const;  // of the camera's rectangle
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    CameraView view() const;

    glm::vec3 worldToViewportPoint(glm::vec3 world) const;
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 viewportToScreenPoint(glm::vec3 viewport) const;
    glm::vec3 screenToViewportPoint(glm::vec3 screen) const;
    // From the near plane through the point, along the view.
    Ray viewportPointToRay(glm::vec2 viewport) const;
    Ray screenPointToRay(glm::vec2 screen) const;

    FrustumPlanes frustumPlanes() const;
    bool sees(const Bounds& worldBounds) const;

    static Camera* main();
    // Enabled cameras on active objects, in the order they draw (depth).
    static std::vector<Camera*> allCameras();

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
