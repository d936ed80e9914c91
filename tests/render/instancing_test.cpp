// Copies of one mesh in materials that draw alike go to the device as one draw (a crowd of
// characters in one kit costs a draw per part shape, not per part), and nothing that draws
// differently or depends on its order is folded in.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_list.h"
#include "render_fixture.h"

namespace {

using eng::Material;

struct Draw {
    std::vector<std::string> names;  // of the items one draw carries, in order
};

std::vector<Draw> drawsOf(const eng::RenderList& list) {
    std::vector<Draw> draws;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const eng::DrawItem& item = list.items[i];
        if (!item.instances)
            continue;
        Draw d;
        for (std::size_t c = 0; c < item.instances && i + c < list.items.size(); ++c)
            d.names.push_back(list.items[i + c].renderer->gameObject().name);
        draws.push_back(d);
    }
    return draws;
}

const Draw* drawWith(const std::vector<Draw>& draws, const std::string& name) {
    for (const Draw& d : draws)
        for (const std::string& n : d.names)
            if (n == name)
                return &d;
    return nullptr;
}

TEST_F(RenderTest, CopiesOfAMeshInOneLookAreOneDrawAndEverythingElseKeepsItsOwn) {
    make<eng::Camera>("Cam");
    auto skin = std::make_shared<Material>();
    skin->color = eng::math::Color::fromBytes(230, 180, 140);
    auto glass = std::make_shared<Material>();
    glass->blend = eng::BlendMode::Alpha;
    const eng::Mesh* sphere = eng::meshes::builtin("sphere");
    const eng::Mesh* box = eng::meshes::builtin("box");
    auto piece = [&](const std::string& name, float x, float z, const eng::Mesh* mesh,
                     const Material* m) {
        auto* r = make<eng::MeshRenderer>(name, {x, 0, z});
        r->mesh = mesh;
        r->setSharedMaterial(m);
        return r;
    };
    for (int i = 0; i < 3; ++i)
        piece("head" + std::to_string(i), -2.0f + 2.0f * static_cast<float>(i), 8, sphere,
              skin.get());
    // A renderer's own copy that nobody changed draws like the shared one; a glowing copy,
    // another mesh and see-through pieces (drawn back to front) draw on their own.
    piece("ownCopy", 0, 12, sphere, skin.get())->material();
    piece("glowing", 2, 12, sphere, skin.get())->material()->emissionColor =
        eng::math::Color::fromBytes(80, 80, 0);
    piece("boot", -2, 12, box, skin.get());
    piece("glassNear", -1, 6, sphere, glass.get());
    piece("glassFar", 1, 10, sphere, glass.get());

    eng::RenderList list;
    eng::buildRenderList(eng::Camera::main()->view(), list);
    ASSERT_EQ(list.stats.drawItems, 8);
    EXPECT_EQ(list.stats.draws, 5);
    const std::vector<Draw> draws = drawsOf(list);
    ASSERT_EQ(static_cast<int>(draws.size()), list.stats.draws);
    const Draw* heads = drawWith(draws, "head0");
    ASSERT_NE(heads, nullptr);
    // Front to back within the draw, the copy included.
    const std::vector<std::string> expected = {"head0", "head1", "head2", "ownCopy"};
    EXPECT_EQ(heads->names, expected);
    for (const char* alone : {"glowing", "boot", "glassNear", "glassFar"}) {
        const Draw* d = drawWith(draws, alone);
        ASSERT_NE(d, nullptr) << alone;
        EXPECT_EQ(d->names.size(), 1u) << alone;
    }
    // The see-through pieces stay last and back to front.
    EXPECT_EQ(draws[draws.size() - 2].names[0], "glassFar");
    EXPECT_EQ(draws.back().names[0], "glassNear");
}

TEST_F(RenderTest, ACrowdLargerThanOneDrawHoldsIsSplitWithEveryPieceDrawnOnce) {
    make<eng::Camera>("Cam");
    auto shirt = std::make_shared<Material>();
    const int crowd = static_cast<int>(eng::kMaxInstances) * 2 + 5;
    for (int i = 0; i < crowd; ++i) {
        auto* r = make<eng::MeshRenderer>(
            "fan" + std::to_string(i),
            {static_cast<float>(i % 10) - 5.0f, 0.0f, 20.0f + static_cast<float>(i / 10)});
        r->mesh = eng::meshes::builtin("box");
        r->setSharedMaterial(shirt.get());
    }
    eng::RenderList list;
    eng::buildRenderList(eng::Camera::main()->view(), list);
    ASSERT_EQ(list.stats.drawItems, crowd);
    EXPECT_EQ(list.stats.draws, 3);
    std::vector<int> seen(static_cast<std::size_t>(crowd), 0);
    for (const Draw& d : drawsOf(list)) {
        EXPECT_LE(d.names.size(), eng::kMaxInstances);
        for (const std::string& n : d.names)
            ++seen[static_cast<std::size_t>(std::stoi(n.substr(3)))];
    }
    EXPECT_EQ(seen, std::vector<int>(static_cast<std::size_t>(crowd), 1));
}

}  // namespace
