// Camera maths without a window: known points to viewport and screen, rays, frustum planes
// and renderer visibility.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

namespace {

using eng::Camera;

TEST_F(RenderTest, WorldPointsMapToTheViewportAsThePerspectiveSays) {
    Camera* cam = make<Camera>("Main Camera");
    cam->fieldOfView = 90.0f;  // tan(45°) = 1: at depth d the view is 2d tall
    const float aspect = 540.0f / 960.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 viewport;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0.5f, 0.5f, 10}},            // straight ahead
        {{0, 10, 10}, {0.5f, 1.0f, 10}},           // top edge
        {{0, -5, 10}, {0.5f, 0.25f, 10}},          // half way down
        {{10 * aspect, 0, 10}, {1.0f, 0.5f, 10}},  // right edge (+x is right)
        {{-5 * aspect, 5, 10}, {0.25f, 0.75f, 10}},
        {{0, 0, 2}, {0.5f, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        const glm::vec3 v = cam->worldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        const glm::vec3 s = cam->worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.viewport.x * 540.0f, 1e-2f);
        EXPECT_NEAR(s.y, c.viewport.y * 960.0f, 1e-2f);
        // And back again.
        const glm::vec3 back = cam->viewportToWorldPoint(v);
        EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3f);
    }
}

TEST_F(RenderTest, AMovedAndTurnedCameraFollowsItsTransform) {
    // High behind play looking down the field, as the game camera sits.
    Camera* cam = make<Camera>("Main Camera", {0, 11, -9}, {45, 0, 0});
    const glm::vec3 target(0, 0, 2);  // on the view axis: 11 down and 11 ahead
    const glm::vec3 v = cam->worldToViewportPoint(target);
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, std::sqrt(2.0f) * 11.0f, 1e-3f);
    // Further up the field is higher on screen; to the right is right.
    EXPECT_GT(cam->worldToViewportPoint({0, 0, 6}).y, 0.5f);
    EXPECT_GT(cam->worldToViewportPoint({3, 0, 2}).x, 0.5f);
    // Turned 90° to the right the camera looks along +x.
    cam->transform().setEulerAngles({0, 90, 0});
    EXPECT_NEAR(cam->worldToViewportPoint({5, 11, -9}).x, 0.5f, 1e-4f);
    EXPECT_NEAR(cam->worldToViewportPoint({5, 11, -9}).z, 5.0f, 1e-4f);
}

TEST_F(RenderTest, ViewportRaysStartOnTheNearPlaneAndPassThroughThePoint) {
    Camera* cam = make<Camera>("Main Camera", {0, 11, -9}, {45, 0, 0});
    for (glm::vec2 p : {glm::vec2(0.5f, 0.5f), glm::vec2(0.1f, 0.9f), glm::vec2(1.0f, 0.0f)}) {
        const eng::Ray ray = cam->viewportPointToRay(p);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 start = cam->worldToViewportPoint(ray.origin);
        EXPECT_NEAR(start.z, cam->nearClipPlane, 1e-3f);
        const glm::vec3 far = cam->worldToViewportPoint(ray.point(30.0f));
        EXPECT_NEAR(far.x, p.x, 1e-4f);
        EXPECT_NEAR(far.y, p.y, 1e-4f);
    }
    // A screen ray through the centre hits the ground where the view axis does.
    const eng::Ray centre = cam->screenPointToRay({270.0f, 480.0f});
    const float t = -centre.origin.y / centre.direction.y;
    const glm::vec3 ground = centre.point(t);
    EXPECT_NEAR(ground.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ground.z, 2.0f, 1e-3f);
}

TEST_F(RenderTest, FrustumPlanesFaceInwardsAndBoundTheView) {
    Camera* cam = make<Camera>("Main Camera");
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 50.0f;
    const eng::FrustumPlanes planes = cam->frustumPlanes();
    // Left, right, bottom, top, near, far.
    EXPECT_GT(planes[0].normal.x, 0.0f);
    EXPECT_LT(planes[1].normal.x, 0.0f);
    EXPECT_GT(planes[2].normal.y, 0.0f);
    EXPECT_LT(planes[3].normal.y, 0.0f);
    EXPECT_NEAR(planes[4].signedDistance({0, 0, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[5].signedDistance({0, 0, 50}), 0.0f, 1e-3f);
    for (const auto& p : planes) {
        EXPECT_NEAR(glm::length(p.normal), 1.0f, 1e-5f);
        EXPECT_GT(p.signedDistance({0, 0, 10}), 0.0f);  // a point in view is inside each
    }
    const float edge = std::tan(glm::radians(30.0f)) * 10.0f;  // half height at depth 10
    EXPECT_NEAR(planes[3].signedDistance({0, edge, 10}), 0.0f, 1e-3f);
}

TEST_F(RenderTest, RenderersAreVisibleOnlyInsideACameraFrustum) {
    make<Camera>("Main Camera", {0, 11, -9}, {45, 0, 0});
    struct Case {
        glm::vec3 position;
        bool visible;
    };
    const Case cases[] = {
        {{0, 1, 2}, true},      // in the middle of the view
        {{0, 1, -12}, false},   // behind the camera
        {{40, 1, 2}, false},    // far to the side
        {{5.0f, 1, 2}, true},   // partly in at the right edge
        {{0, 1, 2000}, false},  // past the far plane
    };
    for (const Case& c : cases) {
        auto* r = make<eng::MeshRenderer>("Piece", c.position);
        r->mesh = eng::meshes::builtin("capsule");
        EXPECT_EQ(r->isVisible(), c.visible) << c.position.x << "," << c.position.z;
        r->gameObject().setActive(false);
        EXPECT_FALSE(r->isVisible());  // switched-off renderers are never seen
    }
}

TEST_F(RenderTest, VisibilityNeedsAnEnabledCameraAndItsLayer) {
    auto* r = make<eng::MeshRenderer>("Piece", {0, 0, 5});
    r->mesh = eng::meshes::builtin("sphere");
    EXPECT_FALSE(r->isVisible());  // no camera at all
    Camera* cam = make<Camera>("Cam");
    EXPECT_TRUE(r->isVisible());
    cam->cullingMask = ~(1 << 5);
    r->gameObject().setLayer(5);
    EXPECT_FALSE(r->isVisible());
    cam->cullingMask = -1;
    cam->setEnabled(false);
    EXPECT_FALSE(r->isVisible());
}

TEST_F(RenderTest, TheMainCameraIsTheTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = make<Camera>("Other");
    EXPECT_EQ(Camera::main(), other);  // the only one
    Camera* tagged = make<Camera>("Main Camera");
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), other);
}

}  // namespace
