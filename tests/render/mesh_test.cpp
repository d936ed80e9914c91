// Procedural meshes (normals, winding, bounds, UVs) and static batching of a subtree.
#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_list.h"
#include "engine/render/static_batching.h"
#include "render_fixture.h"

namespace {

struct Shape {
    const char* name;
    glm::vec3 size;
};

const Shape kShapes[] = {
    {"box", {1, 1, 1}},      {"sphere", {1, 1, 1}}, {"capsule", {1, 2, 1}},
    {"cylinder", {1, 2, 1}}, {"cone", {1, 1, 1}},   {"plane", {10, 0, 10}},
    {"quad", {1, 1, 0}},     {"disc", {1, 0, 1}},   {"ring", {1, 0, 1}},
};

TEST(Meshes, ProceduralShapesHaveTheirSizeUnitNormalsAndOutwardWinding) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        const eng::Mesh* m = eng::meshes::builtin(s.name);
        ASSERT_NE(m, nullptr);
        ASSERT_FALSE(m->triangles.empty());
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        const eng::Bounds& b = m->bounds();
        EXPECT_NEAR(glm::distance(b.center, glm::vec3(0.0f)), 0.0f, 1e-4f);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(b.size()[axis], s.size[axis], 2e-3f) << "axis " << axis;
        for (const glm::vec3& n : m->normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (const glm::vec2& uv : m->uvs) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1.0f + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1.0f + 1e-5f);
        }
        // Clockwise seen from the side the normals point to (left-handed), and closed shapes
        // have their normals pointing away from the centre.
        int wrong = 0;
        for (std::size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
            const auto a = m->triangles[i], bb = m->triangles[i + 1], c = m->triangles[i + 2];
            ASSERT_LT(std::max({a, bb, c}), m->positions.size());
            const glm::vec3 face =
                glm::cross(m->positions[bb] - m->positions[a], m->positions[c] - m->positions[a]);
            const glm::vec3 n = m->normals[a] + m->normals[bb] + m->normals[c];
            if (glm::dot(face, n) <= 0.0f)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        const std::string name = s.name;
        if (name == "box" || name == "sphere" || name == "capsule" || name == "cylinder") {
            for (std::size_t i = 0; i < m->positions.size(); ++i)
                EXPECT_GE(glm::dot(m->positions[i], m->normals[i]), -1e-4f);
        }
    }
}

TEST(Meshes, UnknownNamesAreNotMeshesAndContentFindsBuiltinsByName) {
    EXPECT_EQ(eng::meshes::builtin("dodecahedron"), nullptr);
    EXPECT_EQ(eng::AssetDatabase::instance().find<eng::Mesh>("sphere"),
              eng::meshes::builtin("sphere"));
    // A texture of the same name as a mesh does not stand in for it, and the other way round.
    EXPECT_EQ(eng::AssetDatabase::instance().find<eng::Mesh>("softDisc"), nullptr);
}

TEST(Meshes, RecalculatedNormalsAndBoundsFollowTheVertices) {
    eng::Mesh m;
    m.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    m.triangles = {0, 1, 2};  // clockwise seen from above
    m.recalculateNormals();
    for (const glm::vec3& n : m.normals)
        EXPECT_NEAR(glm::distance(n, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    EXPECT_NEAR(m.bounds().size().x, 1.0f, 1e-6f);
    m.positions.push_back({0, 4, 0});
    ++m.version;
    EXPECT_NEAR(m.bounds().size().y, 4.0f, 1e-6f);
    // Sub-mesh ranges from content never reach past the index list.
    m.submeshRanges = {{0, 99}};
    EXPECT_EQ(m.subMesh(0).indexCount, 3u);
}

class BatchTest : public RenderTest {};

TEST_F(BatchTest, StaticPiecesMergeIntoOneDrawPerMaterialAndDropOutWhenChanged) {
    make<eng::Camera>("Cam", {0, 10, -20}, {25, 0, 0});
    eng::GameObject* stadium = eng::World::instance().create("Stadium", nullptr);
    const eng::Material* stand = eng::Material::builtin("Default");
    std::vector<eng::MeshRenderer*> pieces;
    for (int i = 0; i < 10; ++i) {
        eng::GameObject* go = eng::World::instance().create("Piece", &stadium->transform());
        go->transform().setPosition({static_cast<float>(i) - 5.0f, 0, 5});
        auto* r = go->addComponent<eng::MeshRenderer>();
        r->mesh = eng::meshes::builtin("box");
        r->setSharedMaterial(stand);
        pieces.push_back(r);
    }
    EXPECT_EQ(eng::staticBatch(*stadium), 1);
    eng::RenderList list;
    eng::buildRenderList(eng::Camera::main()->view(), list);
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].indexCount, 10u * 36u);
    EXPECT_EQ(list.stats.batchedRenderers, 10);

    // One piece off, one recoloured: the batch draws the two runs around them, the recoloured
    // piece is drawn on its own.
    pieces[3]->gameObject().setActive(false);
    pieces[6]->material()->color = eng::math::Color::red();
    eng::buildRenderList(eng::Camera::main()->view(), list);
    ASSERT_EQ(list.items.size(), 4u);  // runs 0-2, 4-5, 7-9 and piece 6
    std::uint32_t batched = 0;
    int single = 0;
    for (const auto& item : list.items) {
        if (item.material == stand)
            batched += item.indexCount;
        else
            ++single;
    }
    EXPECT_EQ(batched, 8u * 36u);
    EXPECT_EQ(single, 1);

    // Removing the stadium drops the batch.
    eng::World::instance().destroyImmediate(stadium);
    eng::buildRenderList(eng::Camera::main()->view(), list);
    EXPECT_TRUE(list.items.empty());
    EXPECT_TRUE(eng::staticBatches().empty());
}

}  // namespace

namespace {

// Round parts small on the screen draw coarser, down to their size; large ones and other
// meshes keep theirs.
TEST(Meshes, RoundPartsTakeTheDetailTheirSizeOnScreenNeeds) {
    for (const char* name : {"sphere", "capsule", "cylinder"}) {
        SCOPED_TRACE(name);
        const eng::Mesh* full = eng::meshes::builtin(name);
        EXPECT_EQ(eng::meshes::detailFor(full, 200.0f), full);
        // Coarser and coarser down to a few pixels, every level's extent within a pixel of the
        // full mesh's on either side (the mesh's curves are 1 across: `pixels` per unit).
        const eng::Mesh* finer = full;
        for (float pixels : {40.0f, 20.0f, 10.0f, 5.0f}) {
            SCOPED_TRACE(pixels);
            const eng::Mesh* coarser = eng::meshes::detailFor(full, pixels);
            EXPECT_LT(coarser->triangles.size(), finer->triangles.size());
            const glm::vec3 b = coarser->bounds().size(), f = full->bounds().size();
            for (int axis : {0, 1, 2})
                EXPECT_LT(std::abs(b[axis] - f[axis]) * pixels, 2.0f) << axis;
            // A few sides have their corners set out as far as the sides fall in, so the shape
            // is not drawn a size smaller than the part.
            if (pixels < 14.0f) {
                float corner = 0.0f;
                for (const glm::vec3& p : coarser->positions)
                    corner = std::max(corner, glm::length(glm::vec2(p.x, p.z)));
                EXPECT_GT(corner, 0.52f);
            }
            finer = coarser;
        }
        EXPECT_LE(finer->triangles.size() / 3, 16u);  // a part a few pixels across
    }
    const eng::Mesh* box = eng::meshes::builtin("box");
    EXPECT_EQ(eng::meshes::detailFor(box, 1.0f), box);
    // Across the viewport: a 1-unit ball 10 units ahead of a 90° camera, 960 pixels high.
    eng::CameraView view = eng::CameraView::make(
        glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)),
        glm::perspectiveLH_NO(glm::radians(90.0f), 0.5625f, 0.3f, 100.0f), -1);
    EXPECT_EQ(view.pixelsAcross({0, 0, 10}, 1.0f), 0.0f);  // viewport not known
    view.viewportPixels = 960.0f;
    EXPECT_NEAR(view.pixelsAcross({0, 0, 10}, 1.0f), 48.0f, 0.01f);
    EXPECT_EQ(view.pixelsAcross({0, 0, -10}, 1.0f), 0.0f);  // behind
}

// The detail follows the width of a part's curves on the screen: a long thin limb is judged by
// its width, and a turned ball the same as an upright one.
TEST_F(RenderTest, APartsDetailFollowsTheWidthOfItsCurvesNotItsLengthOrTurn) {
    make<eng::Camera>("Cam");
    eng::CameraView view = eng::Camera::main()->view();
    view.viewportPixels = 960.0f;
    const glm::vec3 at(0, 0, 20);
    auto drawnMesh = [&](const char* mesh, glm::vec3 scale, glm::vec3 euler) {
        eng::World::instance().clear();
        auto* r = make<eng::MeshRenderer>("part", at, euler);
        r->transform().setLocalScale(scale);
        r->mesh = eng::meshes::builtin(mesh);
        eng::RenderList list;
        eng::buildRenderList(view, list);
        EXPECT_EQ(list.items.size(), 1u);
        return list.items.empty() ? nullptr : list.items[0].mesh;
    };
    const float width = 8.0f / view.pixelsAcross(at, 1.0f);  // 8 px
    const eng::Mesh* capsule = eng::meshes::builtin("capsule");
    const eng::Mesh* limb = drawnMesh("capsule", {width, 2.5f * width, width}, {0, 0, 30});
    EXPECT_EQ(limb, eng::meshes::detailFor(capsule, view.pixelsAcross(at, 2.5f * width)));
    EXPECT_NE(limb, eng::meshes::detailFor(capsule, view.pixelsAcross(at, 5.0f * width)));
    const glm::vec3 ball(2.5f * width);
    EXPECT_EQ(drawnMesh("sphere", ball, {45, 45, 0}), drawnMesh("sphere", ball, {0, 0, 0}));
}

}  // namespace
