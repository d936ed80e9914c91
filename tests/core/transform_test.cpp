/*
 * Checks the transform hierarchy: how local and world poses convert into each other, what
 * reparenting keeps, how objects are found by path, and that cached matrices are renewed. Tests
 * build small trees in the fixture's world and compare against poses worked out by hand. Expected
 * values rely on +z being forward and on a yaw of 90 turning +z into +x.
 */
#include <functional>
#include <glm/gtc/epsilon.hpp>

#include "engine/math/quat.h"
#include "fixture.h"

namespace {

using TransformTest = EngineTest;

// Each component must be within eps on its own, so rounding from rotations is tolerated.
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
        << ")";
}

TEST_F(TransformTest, ChildFollowsParentPose) {
    eng::Transform& parent = world.create("P")->transform();
    eng::Transform& child = world.create("C", &parent)->transform();
    parent.setPosition({1, 2, 3});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    // World position is scale, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then
    // (2, 0, 0), then (3, 2, 3).
    child.setLocalPosition({0, 0, 1});
    expectNear(child.position(), {3, 2, 3});  // local +z is world +x after a yaw of 90
    expectNear(child.forward(), {1, 0, 0});
    expectNear(child.lossyScale(), {2, 2, 2});
    expectNear(parent.inverseTransformPoint(child.position()), {0, 0, 1});
    expectNear(parent.transformDirection({0, 0, 1}), {1, 0, 0});
    // A vector is scaled as well as rotated, unlike the direction in the line before, which keeps
    // its length of 1.
    expectNear(parent.transformVector({0, 0, 1}), {2, 0, 0});
    expectNear(parent.inverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPose) {
    eng::Transform& parent = world.create("P")->transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 180, 0});
    eng::Transform& a = world.create("A")->transform();
    a.setPosition({1, 1, 1});
    a.setParent(&parent, true);
    expectNear(a.position(), {1, 1, 1});
    // From the parent at x = 10 the point lies at (-9, 1, 1); undoing the half turn flips x and z,
    // which gives (9, 1, -1).
    expectNear(a.localPosition(), {9, 1, -1});
    eng::Transform& b = world.create("B")->transform();
    b.setPosition({1, 1, 1});
    b.setParent(&parent, false);
    expectNear(b.localPosition(), {1, 1, 1});
    // Here the local numbers stay and the world pose changes: the half turn makes (1, 1, 1) into
    // (-1, 1, -1), and adding the parent's x of 10 gives (9, 1, -1).
    expectNear(b.position(), {9, 1, -1});
    EXPECT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(a.siblingIndex(), 0);
    b.setAsFirstSibling();
    EXPECT_EQ(b.siblingIndex(), 0);
    // Without the second argument the world pose is kept, as the last check confirms.
    a.setParent(nullptr);
    EXPECT_EQ(parent.childCount(), 1u);
    expectNear(a.position(), {1, 1, 1});
}

TEST_F(TransformTest, ParentingUnderInactiveObjectDeactivates) {
    eng::GameObject* off = world.create("Off");
    off->setActive(false);
    eng::GameObject* go = world.create("Go");
    go->transform().setParent(&off->transform());
    // The object's own flag is untouched by the parent's; only the combined state changes, so
    // detaching is enough to make it active again.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform().setParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(TransformTest, LookAtAndFindByPath) {
    eng::Transform& root = world.create("Root")->transform();
    eng::Transform& arm = world.create("Arm", &root)->transform();
    eng::Transform& hand = world.create("Hand", &arm)->transform();
    EXPECT_EQ(root.find("Arm/Hand"), &hand);
    // find starts at direct children and follows the path exactly, while findDeep searches all
    // levels below.
    EXPECT_EQ(root.find("Hand"), nullptr);
    EXPECT_EQ(root.findDeep("Hand"), &hand);
    root.setPosition({0, 0, 0});
    root.lookAt({5, 0, 0});
    expectNear(root.forward(), {1, 0, 0});
    expectNear(root.eulerAngles(), {0, 90, 0});
    root.lookAt({0, 0, 0});  // looking at itself leaves the rotation alone
    expectNear(root.forward(), {1, 0, 0});
}

TEST_F(TransformTest, ParentCycleIsRefused) {
    eng::Transform& a = world.create("A")->transform();
    eng::Transform& b = world.create("B", &a)->transform();
    // b is already below a, so the call has to leave both parents as they were; a loop would leave
    // walks up the tree without an end.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace

namespace {

// World matrices are kept between changes: every kind of change above a transform must reach
// the matrix read after it, also when the matrix was read (and kept) before.
TEST_F(TransformTest, KeptWorldMatricesFollowEveryChangeAbove) {
    eng::Transform& a = world.create("A")->transform();
    eng::Transform& b = world.create("B", &a)->transform();
    eng::Transform& c = world.create("C", &b)->transform();
    eng::Transform& other = world.create("Other")->transform();
    c.setLocalPosition({0, 0, 1});
    // The steps build on one another, so their order matters. With a at x = 5, the parent's turn
    // takes c from (5, 0, 1) to (6, 0, 0), and doubling a's scale to (7, 0, 0). A second quarter
    // turn then points the offset of 2 along -z, giving (5, 0, -2).
    const struct {
        const char* change;
        std::function<void()> apply;
        glm::vec3 expected;
    } steps[] = {
        {"grandparent moves",
         [&] {
             a.setPosition({5, 0, 0});
         },
         {5, 0, 1}},
        {"parent turns",
         [&] {
             b.setLocalEulerAngles({0, 90, 0});
         },
         {6, 0, 0}},
        {"grandparent scales",
         [&] {
             a.setLocalScale({2, 2, 2});
         },
         {7, 0, 0}},
        {"parent rotates by",
         [&] {
             b.rotate({0, 90, 0});
         },
         {5, 0, -2}},
        {"parent changes hands", [&] { b.setParent(&other, false); }, {0, 0, -1}},
        {"new grandparent moves",
         [&] {
             other.setLocalPosition({0, 3, 0});
         },
         {0, 3, -1}},
        {"itself moves",
         [&] {
             c.setLocalPosition({0, 0, 2});
         },
         {0, 3, -2}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        (void)c.localToWorldMatrix();  // kept now
        step.apply();
        // In glm's column-major layout the fourth column holds the translation.
        expectNear(glm::vec3(c.localToWorldMatrix()[3]), step.expected);
        expectNear(c.position(), step.expected);
    }
}

}  // namespace
