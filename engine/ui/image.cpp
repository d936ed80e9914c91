/*
 * Turns a sprite, a rounded rectangle or a plain colour into coloured polygons in the element's
 * local units. populate() takes its rectangle from drawRect(), lays out one quad or a nine-slice,
 * cuts that down to the filled share and hands the polygons to the mesh. meshInputsChanged()
 * compares a snapshot of the inputs with the last one, so whatever populate() or drawRect() comes
 * to read must go into the key as well. mainTexture() has to decide by the same sprite and radius
 * tests as populate(), because the texture coordinates are made for the texture it returns.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/ui/sprite.h"

namespace eng {
namespace {

// Runs during static initialisation; nothing reads the variable. The && chain goes left to right,
// so Graphic is registered before Image names it as its base, and a false result would skip the
// rest.
[[maybe_unused]] const bool registered =
    registerEnum<Image::Type>({{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}}) &&
    registerEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                     {"Vertical", Image::FillMethod::Vertical},
                                     {"Radial360", Image::FillMethod::Radial360}}) &&
    reflect<Graphic>("Graphic")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget) &&
    reflect<Image, Graphic>("Image")
        .field("sprite", &Image::sprite)
        .field("cornerRadius", &Image::cornerRadius)
        .field("imageType", &Image::imageType)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect);

constexpr glm::vec4 kFullUv{0.0f, 0.0f, 1.0f, 1.0f};

// Keeps the part of every polygon inside the radial wedge of `amount` of a full turn.
// `out` is scratch; the result is left in `parts`.
void radialClip(UiPolygonList& parts, UiPolygonList& out, const UiRect& r, int origin,
                bool clockwise, float amount) {
    // Degrees counter-clockwise from the right, indexed by origin: bottom, right, top, left. A
    // clockwise quarter from the top has start 90 and sweep 90, so the wedge runs from 0 to 90,
    // the upper right quarter.
    const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float sweep = amount * 360.0f;
    const float start = startAngles[std::clamp(origin, 0, 3)];
    // As a counter-clockwise wedge [from, from + sweep].
    const float from = clockwise ? start - sweep : start;
    const glm::vec2 c = r.center();
    // Angles are measured in the rectangle's normalised space, so a quarter fill of any
    // rectangle reaches its corner.
    const glm::vec2 inv(r.width != 0 ? 1.0f / r.width : 0.0f,
                        r.height != 0 ? 1.0f / r.height : 0.0f);
    // Gives the normal and offset of a line through the centre at this angle; clip() keeps the
    // points whose dot product with the normal is at least the offset.
    auto halfPlane = [&](float degrees, bool leftSide) {
        const float a = glm::radians(degrees);
        const glm::vec2 d(std::cos(a), std::sin(a));
        glm::vec2 n = leftSide ? glm::vec2(-d.y, d.x) : glm::vec2(d.y, -d.x);
        // Scaling the normal by the inverse size is the same as measuring points in normalised
        // space. In a 200 by 100 rectangle the 45 degree line becomes y = x / 2 from the centre,
        // which meets the corner at (100, 50).
        n *= inv;
        return std::pair<glm::vec2, float>(n, n.x * c.x + n.y * c.y);
    };
    // `parts` and `out` must be two different lists, or this would empty the input.
    out.clear();
    // Wedges wider than half a turn are not convex: cut them into two.
    const int pieces = sweep > 180.0f ? 2 : 1;
    // Each piece clips its own copy of every input polygon. With amount 0.75 the sweep of 270
    // becomes two wedges of 135 degrees, each convex enough for two half-plane cuts.
    for (int k = 0; k < pieces; ++k) {
        const float a0 = from + sweep * k / pieces;
        const float a1 = from + sweep * (k + 1) / pieces;
        const auto [n0, o0] = halfPlane(a0, true);
        const auto [n1, o1] = halfPlane(a1, false);
        for (const UiPolygon& part : parts) {
            UiPolygon& p = out.add();
            p.assign(part.begin(), part.end());
            uimesh::clip(p, n0, o0);
            uimesh::clip(p, n1, o1);
            if (p.size() < 3)
                out.dropLast();
        }
    }
    // Swapping hands over the result without copying and leaves the old input as scratch for the
    // next build.
    parts.swap(out);
}

}  // namespace

// Null means plain colour with no texture. Rounded corners without a sprite are cut from the
// shared disc texture.
const Texture* Image::mainTexture() const {
    if (sprite)
        return sprite->resolvedTexture();
    return cornerRadius > 0.0f ? &ui::discTexture() : nullptr;
}

// Shrinks one side to the sprite's aspect and shares out the spare room by the pivot, which keeps
// the pivot at the local origin. A square sprite in a 200 by 100 rectangle with a centred pivot
// gets width 100, and x moves from -100 to -50. Without a usable sprite size or rectangle the full
// rectangle is returned.
UiRect Image::drawRect() const {
    UiRect r = rect();
    if (!preserveAspect || !sprite)
        return r;
    const glm::vec2 px = sprite->pixelSize();
    if (px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const float aspect = px.x / px.y;
    const RectTransform* rt = rectTransform();
    const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

// Fills a fresh key and compares it whole. Fields that do not apply, such as the sprite's when
// there is none, keep their defaults and so cannot cause a difference.
bool Image::meshInputsChanged(const GraphicContext& context) {
    MeshKey key;
    key.rect = context.rectOf(*this);
    if (const RectTransform* rt = rectTransform())
        key.pivot = rt->pivot;
    key.color = color.toVec4();
    key.sprite = sprite;
    if (sprite) {
        key.spriteShape = static_cast<int>(sprite->shape);
        // The pointer alone would miss a texture resized in place, and the size matters because
        // populate() divides the border by it.
        key.texture = sprite->resolvedTexture();
        if (key.texture) {
            key.textureWidth = key.texture->width;
            key.textureHeight = key.texture->height;
        }
        key.uvRect = sprite->uvRect;
        key.border = sprite->resolvedBorder();
        key.spritePixelsPerUnit = sprite->pixelsPerUnit;
    }
    key.cornerRadius = cornerRadius;
    key.imageType = imageType;
    key.fillMethod = fillMethod;
    key.fillOrigin = fillOrigin;
    key.fillAmount = fillAmount;
    key.fillClockwise = fillClockwise;
    key.preserveAspect = preserveAspect;
    if (key == meshKey_)
        return false;
    meshKey_ = key;
    return true;
}

void Image::populate(UiMesh& mesh, const GraphicContext&) {
    const UiRect r = drawRect();
    if (r.width <= 0 || r.height <= 0)
        return;
    UiPolygonList& parts = parts_;
    parts.clear();
    if (sprite) {
        const glm::vec4 border = sprite->resolvedBorder();
        const Texture* tex = sprite->resolvedTexture();
        if (tex && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0)) {
            const glm::vec4 uvBorder =
                border / glm::vec4(tex->width, tex->height, tex->width, tex->height);
            // Border pixels become local units, so 20 pixels at 2 pixels per unit take 10 units.
            // The lower limit prevents a division by zero.
            glm::vec4 units = border / std::max(sprite->pixelsPerUnit, 1e-3f);
            // This shape takes its corner size from cornerRadius instead of the border, up to half
            // the shorter side. A radius of 0 means that full half, which gives pill ends.
            if (sprite->shape == Sprite::Shape::RoundedRect) {
                const float radius = std::min(r.width, r.height) * 0.5f;
                units = glm::vec4(cornerRadius > 0 ? std::min(cornerRadius, radius) : radius);
            }
            uimesh::nineSlice(r, sprite->uvRect, uvBorder, units, color, parts);
        } else {
            uimesh::quad(r, sprite->uvRect, color, parts.add());
        }
    } else if (cornerRadius > 0.0f) {
        // The limit keeps opposite corners from overlapping: radius 50 on a 100 by 20 rectangle
        // becomes 10. Borders of half the texture then give each corner one quarter of the disc.
        const float radius = std::min({cornerRadius, r.width * 0.5f, r.height * 0.5f});
        uimesh::nineSlice(r, kFullUv, glm::vec4(0.5f), glm::vec4(radius), color, parts);
    } else {
        uimesh::quad(r, kFullUv, color, parts.add());
    }

    // The cut comes after slicing, so a partial fill uncovers the picture at its full layout
    // instead of squeezing it. At 0 nothing reaches the mesh, and at 1 no cut is needed.
    if (imageType == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f)
            return;
        if (amount < 1.0f) {
            switch (fillMethod) {
                case FillMethod::Horizontal: {
                    // With x from -50 to 50 and amount 0.25, origin 0 keeps everything left of -25
                    // and origin 1 everything right of 25. Values other than 1 count as 0.
                    const float edge =
                        fillOrigin == 1 ? r.x + r.width * (1 - amount) : r.x + r.width * amount;
                    for (UiPolygon& p : parts) {
                        if (fillOrigin == 1) {
                            uimesh::clip(p, {1.0f, 0.0f}, edge);
                        } else {
                            // Keeping x <= edge is written as -x >= -edge, hence both signs are
                            // turned.
                            uimesh::clip(p, {-1.0f, 0.0f}, -edge);
                        }
                    }
                    break;
                }
                case FillMethod::Vertical: {
                    // Same scheme on the y axis, which points up: origin 1 keeps the top share,
                    // other values the bottom one.
                    const float edge =
                        fillOrigin == 1 ? r.y + r.height * (1 - amount) : r.y + r.height * amount;
                    for (UiPolygon& p : parts) {
                        if (fillOrigin == 1) {
                            uimesh::clip(p, {0.0f, 1.0f}, edge);
                        } else {
                            uimesh::clip(p, {0.0f, -1.0f}, -edge);
                        }
                    }
                    break;
                }
                case FillMethod::Radial360:
                    radialClip(parts, cut_, r, fillOrigin, fillClockwise, amount);
                    break;
            }
        }
    }
    for (const UiPolygon& p : parts)
        mesh.add(p);
}

}  // namespace eng
