/*
 * Asks Image components for their mesh, texture and draw rectangle and compares the results with
 * hand-computed geometry. The fixture places one element on a fresh canvas and adds the Image;
 * each test then changes the Image's fields and calls populate directly, so no frame has to run
 * between a change and its check. Filled shapes are judged by two measures together, covered area
 * and bounding box, because either one alone could match a wrong shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "ui_fixture.h"

namespace {

using Method = eng::Image::FillMethod;

class ImageTest : public UiTest {
  protected:
    // Makes a new canvas on each call and centres the element on it with a centred pivot, so local
    // coordinates run from -size/2 to +size/2.
    eng::Image* image(glm::vec2 size) {
        eng::GameObject* canvas = makeCanvas();
        eng::GameObject* go =
            element("image", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
        return go->addComponent<eng::Image>();
    }
    // Starts from an empty mesh on each call, so geometry from an earlier fill setting cannot add
    // to the area or the bounds.
    static eng::UiMesh mesh(eng::Image& img) {
        eng::UiMesh m;
        img.populate(m, {});
        return m;
    }
    // Looks at vertices, not indices, so a vertex that no triangle uses still widens the box. An
    // empty mesh returns the inverted start values (1e9 as minimum, -1e9 as maximum), which is why
    // callers check for emptiness first.
    static glm::vec4 bounds(const eng::UiMesh& m) {  // min x, min y, max x, max y
        glm::vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (const auto& v : m.vertices) {
            b.x = std::min(b.x, v.position.x);
            b.y = std::min(b.y, v.position.y);
            b.z = std::max(b.z, v.position.x);
            b.w = std::max(b.w, v.position.y);
        }
        return b;
    }
};

TEST_F(ImageTest, FillAmountsCoverTheRightPart) {
    struct Case {
        const char* what;
        Method method;
        int origin;
        bool clockwise;
        float amount;
        float area;        // fraction of the 200 x 100 rectangle
        glm::vec4 bounds;  // of the drawn part, local units (rect x -100..100, y -50..50)
    };
    // Radial origins count 0 bottom, 1 right, 2 top, 3 left. The sweep is even in the rectangle's
    // own proportions, not in true degrees: an eighth from the right ends exactly at the corner
    // (100, 50), a triangle of 100 x 50 / 2 = 2500 out of 20000, or 0.125. A true 45 degree sweep
    // on this 2:1 shape would cover 0.1875.
    const Case cases[] = {
        {"half from the left", Method::Horizontal, 0, true, 0.5f, 0.5f, {-100, -50, 0, 50}},
        {"quarter from the right", Method::Horizontal, 1, true, 0.25f, 0.25f, {50, -50, 100, 50}},
        {"0.3 from the bottom", Method::Vertical, 0, true, 0.3f, 0.3f, {-100, -50, 100, -20}},
        {"0.6 from the top", Method::Vertical, 1, true, 0.6f, 0.6f, {-100, -10, 100, 50}},
        {"radial quarter from the top, clockwise",
         Method::Radial360,
         2,
         true,
         0.25f,
         0.25f,
         {0, 0, 100, 50}},
        {"radial quarter from the top, counter-clockwise",
         Method::Radial360,
         2,
         false,
         0.25f,
         0.25f,
         {-100, 0, 0, 50}},
        {"radial half from the bottom", Method::Radial360, 0, true, 0.5f, 0.5f, {-100, -50, 0, 50}},
        {"radial three quarters from the left",
         Method::Radial360,
         3,
         true,
         0.75f,
         0.75f,
         {-100, -50, 100, 50}},
        {"radial eighth reaches the corner",
         Method::Radial360,
         1,
         false,
         0.125f,
         0.125f,
         {0, 0, 100, 50}},
        {"nothing", Method::Horizontal, 0, true, 0.0f, 0.0f, {0, 0, 0, 0}},
        {"above one is full", Method::Radial360, 0, true, 1.5f, 1.0f, {-100, -50, 100, 50}},
    };
    // One Image serves all cases, so each case must set all four fill fields or it would inherit
    // values from the case before.
    eng::Image* img = image({200, 100});
    img->imageType = eng::Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        const eng::UiMesh m = mesh(*img);
        EXPECT_NEAR(m.area() / (200.0f * 100.0f), c.area, 1e-4f);
        if (c.area > 0) {
            const glm::vec4 b = bounds(m);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(b[i], c.bounds[i], 1e-3f) << "bound " << i;
        } else {
            // Zero fill must give no triangles at all; a bounds check would have nothing to
            // measure.
            EXPECT_TRUE(m.indices.empty());
        }
    }
}

TEST_F(ImageTest, RoundedRectanglesKeepTheirCornersAndFill) {
    eng::Image* img = image({300, 100});
    img->cornerRadius = 1000;  // clamps to half the height: pill ends
    const eng::UiMesh full = mesh(*img);
    EXPECT_EQ(img->mainTexture(), &eng::ui::discTexture());
    EXPECT_NEAR(full.area(), 300 * 100, 1e-2f);  // the rounding is in the texture's alpha
    // Corner quads are 50 x 50 and map to half the disc texture each.
    int cornerQuads = 0;
    // Walks the mesh four vertices at a time; vertices i and i + 2 are opposite corners of a quad.
    // With the radius clamped to 50, the middle is 300 - 2 * 50 = 200 wide, so the size test picks
    // out the corners.
    for (std::size_t i = 0; i + 3 < full.vertices.size(); i += 4) {
        const glm::vec2 span = full.vertices[i + 2].position - full.vertices[i].position;
        const glm::vec2 uvSpan = full.vertices[i + 2].uv - full.vertices[i].uv;
        if (std::abs(span.x - 50) < 1e-3f && std::abs(span.y - 50) < 1e-3f) {
            ++cornerQuads;
            EXPECT_NEAR(uvSpan.x, 0.5f, 1e-5f);
        }
    }
    EXPECT_EQ(cornerQuads, 4);

    img->imageType = eng::Image::Type::Filled;
    img->fillAmount = 0.5f;
    // Fill also cuts a rounded shape: half of 300 leaves 150 x 100, ending at x = 0. The method
    // and origin keep their defaults here.
    EXPECT_NEAR(mesh(*img).area(), 150 * 100, 1e-2f);
    EXPECT_NEAR(bounds(mesh(*img)).z, 0.0f, 1e-3f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    auto texture = std::make_shared<eng::Texture>();
    texture->resize(64, 32);
    const eng::Sprite* sprite = eng::ui::makeSprite("test-wide", texture);
    // A name already in use returns the existing sprite and ignores the new texture, so the
    // pointer stays the same and mainTexture below is still the first texture.
    EXPECT_EQ(eng::ui::makeSprite("test-wide", std::make_shared<eng::Texture>()), sprite);
    EXPECT_EQ(eng::AssetDatabase::instance().find<eng::Sprite>("test-wide"), sprite);

    eng::Image* img = image({100, 100});
    img->sprite = sprite;
    EXPECT_EQ(img->drawRect(), (eng::UiRect{-50, -50, 100, 100}));
    img->preserveAspect = true;
    // The 64 x 32 sprite is scaled by 100 / 64 to 100 x 50, and the 50 units left over in height
    // are split evenly, which puts the bottom at -25.
    EXPECT_EQ(img->drawRect(), (eng::UiRect{-50, -25, 100, 50}));
    EXPECT_EQ(img->mainTexture(), texture.get());
}

}  // namespace
