// Ray casts, sphere overlaps and closest points against exact shapes.
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace {

// The tolerance is absolute and applies to each axis on its own; what names the failing case in
// the output.
void expectVec(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

// Three boxes stand in a row along z, with the nearest one outside the mask, so a hit on the
// second proves that the mask filters during the search and not just on the first hit.
TEST_F(PhysicsTest, RayCastAgainstLayers11And17IgnoresOtherLayers) {
    eng::GameObject* near = box("Near", {0, 0.5f, 3}, {4, 1, 0.2f});
    near->setLayer(5);
    eng::GameObject* right = box("RightGoalieSide", {0, 0.5f, 6}, {4, 1, 0.2f}, true);
    right->setLayer(17);
    right->tag = "RightGoalieSide";
    eng::GameObject* top = box("TopGoalieSide", {0, 0.5f, 8}, {4, 1, 0.2f}, true);
    top->setLayer(11);
    // Bit 11 is 2048 and bit 17 is 131072, which add up to 133120.
    const std::uint32_t mask = 133120;
    ASSERT_EQ(mask, (1u << 11) | (1u << 17));

    eng::RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: the box centre
    // at 6 minus half its depth of 0.1 gives 5.9. An unnormalised direction would show up here as
    // a wrong distance.
    ASSERT_TRUE(eng::Physics::raycast({0, 0.5f, 0}, {0, 0, 2}, 20.0f, mask, hit));
    EXPECT_EQ(hit.collider->gameObject().tag, "RightGoalieSide");
    EXPECT_NEAR(hit.distance, 5.9f, 1e-4f);
    expectVec(hit.point, {0, 0.5f, 5.9f}, "point");
    expectVec(hit.normal, {0, 0, -1}, "normal");
    EXPECT_EQ(hit.rigidbody, nullptr);

    ASSERT_TRUE(
        eng::Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, 20.0f, eng::Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    // Too short, triggers ignored, and starting inside the shape: no hit.
    EXPECT_FALSE(eng::Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, 5.0f, mask, hit));
    // Both boxes on the masked layers are triggers, and the solid Near is on layer 5, so nothing
    // remains to be hit.
    EXPECT_FALSE(eng::Physics::raycast({0, 0.5f, 0}, {0, 0, 1}, 20.0f, mask, hit,
                                       eng::QueryTriggerInteraction::Ignore));
    // The ray starts at the centre of RightGoalieSide, which spans z 5.9 to 6.1. That box is
    // skipped and the next one, with its face at z 7.9, is reported.
    ASSERT_TRUE(eng::Physics::raycast({0, 0.5f, 6}, {0, 0, 1}, 20.0f, mask, hit));
    EXPECT_EQ(hit.collider->name(), "TopGoalieSide");
    // With every layer and triggers included, the ray crosses the faces at z 2.9, 5.9 and 7.9, so
    // all three boxes are listed.
    EXPECT_EQ(
        eng::Physics::raycastAll({0, 0.5f, 0}, {0, 0, 1}, 20.0f, eng::Physics::kAllLayers).size(),
        3u);
}

TEST_F(PhysicsTest, RayCastHitsEachShapeOnItsSurface) {
    eng::GameObject* sphere = world.create("Sphere");
    sphere->transform().setPosition({0, 0, 10});
    sphere->addComponent<eng::SphereCollider>()->setRadius(1.0f);
    eng::GameObject* capsule = world.create("Capsule");
    capsule->transform().setPosition({5, 0, 10});
    capsule->addComponent<eng::CapsuleCollider>();  // radius 0.5, height 2 along y
    eng::GameObject* turned = box("Turned", {-5, 0, 10}, {2, 2, 2});
    turned->transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    struct Case {
        glm::vec3 origin, direction;
        const char* name;
        float distance;
        glm::vec3 normal;
    };
    // Half the diagonal of a 2 x 2 square. Turned by 45 degrees, the cube points an edge at the
    // ray, so the hit comes at 10 - 1.414 = 8.586 and not at the 9 of an unturned cube.
    const float diag = std::sqrt(2.0f);
    // Distances are the centre's distance minus the extent along the ray: the capsule gives 10 -
    // 0.5 = 9.5 from the side and 5 - 1 = 4 from above, where half its height counts.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Sphere", 9.0f, {0, 0, -1}},
        {{0, 5, 10}, {0, -1, 0}, "Sphere", 4.0f, {0, 1, 0}},
        {{5, 0, 0}, {0, 0, 1}, "Capsule", 9.5f, {0, 0, -1}},
        {{5, 5, 10}, {0, -1, 0}, "Capsule", 4.0f, {0, 1, 0}},
        {{-5, 0, 0}, {0, 0, 1}, "Turned", 10.0f - diag, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        eng::RaycastHit hit;
        ASSERT_TRUE(
            eng::Physics::raycast(c.origin, c.direction, 100.0f, eng::Physics::kAllLayers, hit))
            << c.name;
        EXPECT_EQ(hit.collider->name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        // A zero normal marks a case without a normal check: the ray meets the turned box on the
        // edge between two faces, where either face's normal would do.
        if (glm::length(c.normal) > 0.0f)
            expectVec(hit.normal, c.normal, c.name);
    }
    // The capsule reaches x = 5.5, so a ray at x = 5.6 passes 0.1 beside it.
    eng::RaycastHit hit;
    EXPECT_FALSE(
        eng::Physics::raycast({5.6f, 0, 0}, {0, 0, 1}, 100.0f, eng::Physics::kAllLayers, hit));
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersOnTheMaskedLayers) {
    // Spans x -2 to 2, y 0 to 2 and z 9 to 11; the distances below are measured from these faces.
    eng::GameObject* goal = box("GoalArea", {0, 1, 10}, {4, 2, 2}, true);
    goal->tag = "goalArea";
    goal->setLayer(4);
    eng::GameObject* post = world.create("Post");
    post->transform().setPosition({3, 1, 10});
    post->addComponent<eng::CapsuleCollider>()->setRadius(0.2f);
    eng::GameObject* far = world.create("Far");
    far->transform().setPosition({0, 1, 20});
    far->addComponent<eng::SphereCollider>();

    auto names = [](const std::vector<eng::Collider*>& found) {
        std::vector<std::string> n;
        for (eng::Collider* c : found)
            n.push_back(c->name());
        return n;
    };
    using V = std::vector<std::string>;
    // The goal's front face at z = 9 is 0.5 away, well within the radius.
    EXPECT_EQ(names(eng::Physics::overlapSphere({0, 0, 8.5f}, 1.0f)), V{"GoalArea"});
    // The point is 0.25 outside the goal's side at x = 2. The post's axis is 0.75 away and its
    // radius 0.2, so its surface is at 0.55: a radius of 0.56 touches it and 0.54 does not. The
    // vectors are compared in order, so the goal must come first.
    EXPECT_EQ(names(eng::Physics::overlapSphere({2.25f, 1, 10}, 0.56f)), V({"GoalArea", "Post"}));
    EXPECT_EQ(names(eng::Physics::overlapSphere({2.25f, 1, 10}, 0.56f, ~(1u << 4))), V{"Post"});
    EXPECT_EQ(names(eng::Physics::overlapSphere({2.25f, 1, 10}, 0.54f)), V{"GoalArea"});
    // The sphere lies inside the goal, so only the trigger setting can keep the goal out of the
    // result.
    EXPECT_EQ(names(eng::Physics::overlapSphere({0, 1, 10}, 0.5f, eng::Physics::kAllLayers,
                                                eng::QueryTriggerInteraction::Ignore)),
              V{});
    EXPECT_TRUE(eng::Physics::overlapSphere({0, 1, 15}, 1.0f).empty());
    // Disabled colliders and inactive objects are not there.
    post->getComponent<eng::Collider>()->setEnabled(false);
    goal->setActive(false);
    // The same query found both the goal and the post above.
    EXPECT_TRUE(eng::Physics::overlapSphere({2.25f, 1, 10}, 0.56f).empty());
}

TEST_F(PhysicsTest, ClosestPointIsExactForBoxSphereAndCapsule) {
    eng::GameObject* b = box("Box", {1, 2, 3}, {2, 4, 6});
    b->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    eng::GameObject* s = world.create("Sphere");
    s->transform().setPosition({0, 0, 0});
    s->transform().setLocalScale({2, 2, 2});
    auto* sphere = s->addComponent<eng::SphereCollider>();
    sphere->setCenter({1, 0, 0});
    eng::GameObject* c = world.create("Capsule");
    auto* capsule = c->addComponent<eng::CapsuleCollider>();
    // Direction 2 is the z axis. The height of 4 includes the caps, so the capsule ends at z = -2
    // and 2, and its inner segment runs from -1 to 1.
    capsule->setDirection(2);
    capsule->setHeight(4.0f);
    capsule->setRadius(1.0f);
    const auto* boxCollider = b->getComponent<eng::Collider>();
    struct Case {
        const eng::Collider* collider;
        glm::vec3 point, expected;
        const char* what;
    };
    // Once turned, the box spans x -2 to 4, y 0 to 4 and z 2 to 4. An outside point is clamped to
    // those ranges, so {1, 10, 10} becomes {1, 4, 4}; a point inside a shape comes back unchanged.
    const Case cases[] = {
        // Turned 90 degrees: the box's 6-unit depth lies along world x.
        {boxCollider, {10, 2, 3}, {4, 2, 3}, "box side"},
        {boxCollider, {1, 10, 10}, {1, 4, 4}, "box edge"},
        {boxCollider, {1.5f, 2.5f, 3.5f}, {1.5f, 2.5f, 3.5f}, "box inside"},
        // Scaled by 2: radius 1, centre at world x 2.
        {sphere, {2, 5, 0}, {2, 1, 0}, "sphere"},
        {sphere, {2.2f, 0, 0}, {2.2f, 0, 0}, "sphere inside"},
        {capsule, {3, 0, 0}, {1, 0, 0}, "capsule side"},
        {capsule, {0, 0, 9}, {0, 0, 2}, "capsule cap"},
        {capsule, {0, 3, 1}, {0, 1, 1}, "capsule body"},
    };
    for (const Case& k : cases) {
        expectVec(eng::Physics::closestPoint(*k.collider, k.point), k.expected, k.what);
    }
}

TEST_F(PhysicsTest, QueriesSeeObjectsWhereGameCodeJustMovedThem) {
    eng::Rigidbody* rb = ball({0, 0, 0}, 0.5f, false);
    // One step with the ball at the origin gives the physics world a pose that is out of date
    // after the move below. No step follows the move, so the ray cast itself has to pick up the
    // new position: 10 - 0.5 = 9.5.
    steps(1);
    rb->transform().setPosition({0, 0, 10});
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::raycast({0, 0, 0}, {0, 0, 1}, 50.0f, eng::Physics::kAllLayers, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, rb);
}
