/*
 * Paints the built-in disc and ring textures, decides which texture and border a sprite is drawn
 * with, and registers sprites painted in code. Both shapes are signed distance functions sampled
 * once per pixel on first use, then shared by all sprites of that shape. A sprite's shape takes
 * precedence over its own texture.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/reflect.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    registerEnum<Sprite::Shape>({{"Texture", Sprite::Shape::Texture},
                                 {"Circle", Sprite::Shape::Circle},
                                 {"Ring", Sprite::Shape::Ring},
                                 {"RoundedRect", Sprite::Shape::RoundedRect}}) &&
    reflect<Sprite>("Sprite")
        .field("shape", &Sprite::shape)
        .field("uvRect", &Sprite::uvRect)
        .field("border", &Sprite::border)
        .field("pixelsPerUnit", &Sprite::pixelsPerUnit);

constexpr int kShapeSize = 128;

// Coverage of a pixel by a shape given as signed distance (negative inside), one pixel of ramp.
std::uint8_t coverage(float distance) {
    // A distance of 0 gives 128, -0.5 or less gives 255, and 0.5 or more gives 0. The last 0.5
    // rounds, as the cast truncates.
    return static_cast<std::uint8_t>(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Texture paintShape(float (*distance)(float x, float y)) {
    Texture t;
    t.name = "ui-shape";
    t.resize(kShapeSize, kShapeSize);
    for (int y = 0; y < kShapeSize; ++y) {
        for (int x = 0; x < kShapeSize; ++x) {
            std::uint8_t* p = t.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            // Sampled at pixel centres; the shape's centre at 64 lies between pixels 63 and 64,
            // which keeps it symmetric.
            p[3] = coverage(distance(x + 0.5f, y + 0.5f));
        }
    }
    return t;
}

float discDistance(float x, float y) {
    const float c = kShapeSize * 0.5f;
    // The radius is 63, one pixel short of the edge, so the soft ramp is not cut off by the
    // texture border.
    return std::hypot(x - c, y - c) - (c - 1.0f);
}

float ringDistance(float x, float y) {
    const float c = kShapeSize * 0.5f;
    const float r = std::hypot(x - c, y - c);
    const float outer = c - 1.0f, inner = c * 0.72f;
    // The larger distance wins, which keeps only what is inside radius 63 and outside 46.08.
    return std::max(r - outer, inner - r);
}

}  // namespace

const Texture* Sprite::resolvedTexture() const {
    switch (shape) {
        case Shape::Circle:
        case Shape::RoundedRect:
            return &ui::discTexture();
        case Shape::Ring:
            return &ui::ringTexture();
        case Shape::Texture:
            break;
    }
    // May be null when neither is set; pixelSize() then reports zero.
    return texture ? texture : ownedTexture.get();
}

glm::vec4 Sprite::resolvedBorder() const {
    // The border is 64 pixels on each side, so every corner slice is a quarter of the disc; the
    // sprite's own border is ignored.
    if (shape == Shape::RoundedRect)
        return glm::vec4(kShapeSize * 0.5f);
    return border;
}

glm::vec2 Sprite::pixelSize() const {
    const Texture* t = resolvedTexture();
    if (!t)
        return {0.0f, 0.0f};
    return {t->width * uvRect.z, t->height * uvRect.w};
}

namespace ui {

const Texture& discTexture() {
    static const Texture t = paintShape(discDistance);
    return t;
}

const Texture& ringTexture() {
    static const Texture t = paintShape(ringDistance);
    return t;
}

// If the name is already taken, the texture and border passed in are dropped.
const Sprite* makeSprite(const std::string& name, std::shared_ptr<Texture> texture,
                         glm::vec4 border) {
    // Images hold sprites by pointer, so a name is painted once and never replaced.
    if (const Sprite* existing = AssetDatabase::instance().find<Sprite>(name))
        return existing;
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->ownedTexture = std::move(texture);
    sprite->border = border;
    // Taken before the move below, which leaves the unique_ptr empty; the database owns the sprite
    // from then on.
    const Sprite* raw = sprite.get();
    AssetDatabase::instance().add(std::move(sprite));
    return raw;
}

}  // namespace ui
}  // namespace eng
