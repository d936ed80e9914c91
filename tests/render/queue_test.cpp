// Materials from content, per-renderer copies, and the order of the render queues.
#include <nlohmann/json.hpp>

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_list.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture_library.h"
#include "render_fixture.h"

namespace {

using eng::Material;

// Content goes the whole way here: JSON text is parsed into a template, instantiated, and read
// back from the renderer. Mesh and texture are compared with what the built-in and texture lookups
// return, so a look-alike made on the spot would not pass.
TEST_F(RenderTest, AColouredMeshComesFromContentByNames) {
    std::vector<std::string> errors;
    auto t = eng::TemplateCache::instance().parse(
        nlohmann::json::parse(R"({"name": "Ball", "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "material": "BallWhite"}]})"),
        "Ball", "ball.json", &errors);
    // The message is read only when there is one, as indexing an empty vector is undefined.
    ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
    eng::GameObject* ball = eng::instantiate(t.get());
    auto* r = ball->getComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->drawnMesh(), eng::meshes::builtin("sphere"));
    ASSERT_NE(r->sharedMaterial(), nullptr);
    EXPECT_EQ(r->sharedMaterial()->name, "BallWhite");
    EXPECT_EQ(r->sharedMaterial()->mainTexture, eng::textures::find("ballPattern"));

    // Unknown names are content errors, not silent white balls.
    errors.clear();
    // The list was emptied just before, so a message found below can only come from this parse.
    auto bad =
        eng::TemplateCache::instance().parse(nlohmann::json::parse(R"({"name": "X", "components": [
            {"type": "MeshRenderer", "mesh": "sphere", "material": "NoSuchMaterial"}]})"),
                                             "X", "x.json", &errors);
    EXPECT_FALSE(errors.empty());
}

// Renderer a asks for its own material and changes it, while b keeps the shared one as the
// control. The clone of a is then checked both beside its original and after the original is gone.
TEST_F(RenderTest, PerRendererCopiesLeaveTheSharedMaterialAloneAndSurviveCloning) {
    const Material* shared = eng::AssetDatabase::instance().find<Material>("DemoEnemy");
    ASSERT_NE(shared, nullptr);
    auto* a = make<eng::MeshRenderer>("A");
    auto* b = make<eng::MeshRenderer>("B");
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    // A value, not a reference: a reference would follow a change to the asset and the comparison
    // would prove nothing.
    const eng::math::Color before = shared->color;
    eng::Material* own = a->material();
    own->setColor("_EmissionColor", eng::math::Color::green());
    own->renderQueue = 4000;
    EXPECT_EQ(shared->color, before);
    EXPECT_EQ(shared->queue(), 2000);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->drawMaterial(0)->queue(), 4000);

    eng::GameObject* copy = eng::instantiate(&a->gameObject());
    auto* c = copy->getComponent<eng::MeshRenderer>();
    ASSERT_NE(c->sharedMaterial(), nullptr);
    EXPECT_NE(c->sharedMaterial(), own);            // a copy of its own ...
    EXPECT_EQ(c->sharedMaterial()->queue(), 4000);  // ... with the changes
    // The original goes first, so the colour read next has to come from material data that the
    // clone can still reach. Nothing below uses a or own.
    eng::World::instance().destroyImmediate(&a->gameObject());
    EXPECT_EQ(c->sharedMaterial()->getColor("_EmissionColor"), eng::math::Color::green());

    // Two materials on one renderer (a goalkeeper's body and shirt).
    b->setSharedMaterials({shared, Material::builtin("Default")});
    // Only slot 1 is replaced: the count stays 2 and slot 0 still gives the very same shared
    // pointer.
    auto shirt = std::make_shared<Material>(*shared);
    shirt->color = eng::math::Color::blue();
    b->setMaterial(1, shirt);
    EXPECT_EQ(b->materialCount(), 2u);
    EXPECT_EQ(b->drawMaterial(1)->color, eng::math::Color::blue());
    EXPECT_EQ(b->drawMaterial(0), shared);
}

TEST_F(RenderTest, NamedColoursAndKeywords) {
    // Copied by value, so the red tint set below stays in m. The last check needs the built-in sky
    // to be white still.
    Material m = *Material::builtin("Sky");
    EXPECT_TRUE(m.hasProperty("_Tint"));
    EXPECT_FALSE(m.hasProperty("_SkyTint"));
    m.setColor("_Tint", eng::math::Color::red());
    EXPECT_EQ(m.getColor("_Tint"), eng::math::Color::red());
    // Enabling twice must leave one entry, so that a single disable is enough to clear the
    // keyword.
    m.enableKeyword("_EMISSION");
    m.enableKeyword("_EMISSION");
    EXPECT_EQ(m.keywords.size(), 1u);
    m.disableKeyword("_EMISSION");
    EXPECT_FALSE(m.isKeywordEnabled("_EMISSION"));
    // The active sky is a copy: tinting it keeps the asset as it was.
    eng::RenderSettings::setSkybox(Material::builtin("Sky"));
    eng::RenderSettings::skybox()->setColor("_Tint", eng::math::Color::red());
    EXPECT_EQ(Material::builtin("Sky")->getColor("_Tint"), eng::math::Color::white());
    // The active sky is reached through static calls, not through an object of this test, so it is
    // put back by hand.
    eng::RenderSettings::reset();
}

TEST_F(RenderTest, QueuesDrawOpaqueFrontToBackThenTransparentBackToFrontThenOverlay) {
    make<eng::Camera>("Cam");
    auto opaqueMat = std::make_shared<Material>();
    auto glass = std::make_shared<Material>();
    // No queue is set for the glass: the blend mode alone has to place it after the opaque pieces.
    glass->blend = eng::BlendMode::Alpha;
    auto overlay = std::make_shared<Material>();
    // The other way round from the glass: the blend mode stays at its default and the queue number
    // alone has to put this piece last.
    overlay->renderQueue = 4000;
    struct Piece {
        const char* name;
        float z;
        std::shared_ptr<Material> material;
    };
    // Listed out of drawing order on purpose. The overlay is the nearest piece and the first one
    // made, yet must be drawn last, so neither distance nor creation order can give the expected
    // result by chance.
    const Piece pieces[] = {{"overlayNear", 3, overlay},
                            {"glassNear", 4, glass},
                            {"opaqueFar", 20, opaqueMat},
                            {"glassFar", 30, glass},
                            {"opaqueNear", 5, opaqueMat}};
    for (const Piece& p : pieces) {
        auto* r = make<eng::MeshRenderer>(p.name, {0, 0, p.z});
        r->mesh = eng::meshes::builtin("box");
        // Only a raw pointer is passed, while opaqueMat, glass and overlay keep the materials
        // alive until the list has been built and read.
        r->setSharedMaterial(p.material.get());
    }
    auto* line = make<eng::LineRenderer>("line");
    // The object itself stands at the origin and only its points lie at z = 10. Sorted by its
    // origin, at distance 0, it would come after glassNear; its place before it shows that the
    // points count.
    line->positions = {{-1, 0, 10}, {1, 0, 10}};  // default line material: transparent

    eng::RenderList list;
    eng::buildRenderList(eng::Camera::main()->view(), list);
    std::vector<std::string> order;
    for (const auto& item : list.items)
        order.push_back(item.renderer->gameObject().name);
    // By z, the opaque pieces rise, 5 then 20; the transparent ones fall, 30, 10, 4; the overlay
    // at 3 follows because of its queue.
    const std::vector<std::string> expected = {"opaqueNear", "opaqueFar", "glassFar",
                                               "line",       "glassNear", "overlayNear"};
    EXPECT_EQ(order, expected);
}

}  // namespace
