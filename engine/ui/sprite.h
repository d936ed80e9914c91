#pragma once
// A picture for images: a region of a texture, with an optional nine-slice border. Sprites are
// data assets found by name, so content refers to them as "sprite": "coin". Pictures are painted
// in code (makeSprite) or, for plain shapes, described in content:
//   {"type": "Sprite", "name": "dot", "shape": "Circle"}
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/render/texture.h"

namespace eng {

class Sprite : public Asset {
  public:
    enum class Shape { Texture, Circle, Ring, RoundedRect };

    Shape shape = Shape::Texture;
    // For Texture sprites: the texture (owned by the sprite or kept alive elsewhere).
    const Texture* texture = nullptr;
    std::shared_ptr<Texture> ownedTexture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Nine-slice border in texture pixels: left, bottom, right, top.
    glm::vec4 border{0.0f};
    // Texture pixels per canvas unit (border sizes on screen).
    float pixelsPerUnit = 1.0f;

    const Texture* resolvedTexture() const;
    glm::vec4 resolvedBorder() const;
    // Size in texture pixels (for aspect).
    glm::vec2 pixelSize() const;
};

namespace ui {
// Built-in pictures shared by all widgets: an anti-aliased disc (rounded corners, circles) and
// a ring. Both are 128 pixels square, white with the shape in alpha.
const Texture& discTexture();
const Texture& ringTexture();
// Adds a sprite over painted pixels to the asset database and returns it.
const Sprite* makeSprite(const std::string& name, std::shared_ptr<Texture> texture,
                         glm::vec4 border = glm::vec4(0.0f));
}  // namespace ui

}  // namespace eng
