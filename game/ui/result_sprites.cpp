// The two faces of the result screen's main button, painted in code: green for going on, warm
// gold when it leads to the bonus game. Rounded, lit from above, with a darker lip at the bottom;
// nine-sliced so the corners keep their shape at any button size.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/ui/sprite.h"
#include "game/ui/painted_sprites.h"

namespace striker {
namespace {

using eng::math::Color;

constexpr int kSize = 128;
constexpr float kRadius = 52.0f;
constexpr float kLip = 10.0f;

struct Face {
    Color top, bottom, lip;
};

// Distance (negative inside) to a rounded square of the whole texture, lip included.
float roundedBox(float x, float y) {
    const float half = kSize * 0.5f;
    const float inner = half - kRadius;
    const float dx = std::max(std::fabs(x - half) - inner, 0.0f);
    const float dy = std::max(std::fabs(y - half) - inner, 0.0f);
    return std::sqrt(dx * dx + dy * dy) - kRadius;
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::unique_ptr<eng::Sprite> paintButton(const std::string& name, const Face& face) {
    auto texture = std::make_shared<eng::Texture>();
    texture->name = name;
    texture->resize(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float alpha = std::clamp(0.5f - roundedBox(px, py), 0.0f, 1.0f);
            // Rows from the bottom: the lip, then the face shaded from bottom to top.
            Color c = face.lip;
            if (py > kLip) {
                const float t = (py - kLip) / (kSize - kLip);
                c = eng::math::lerp(face.bottom, face.top, t);
            }
            std::uint8_t* p = texture->pixel(x, y);
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(alpha);
        }
    }
    auto sprite = std::make_unique<eng::Sprite>();
    sprite->name = name;
    sprite->ownedTexture = std::move(texture);
    sprite->texture = sprite->ownedTexture.get();
    sprite->border = glm::vec4(kRadius + 4.0f);
    return sprite;
}

const std::map<std::string, Face, std::less<>>& faces() {
    static const std::map<std::string, Face, std::less<>> table = {
        {"buttonNormal",
         {{0.36f, 0.82f, 0.42f, 1}, {0.2f, 0.62f, 0.27f, 1}, {0.11f, 0.4f, 0.16f, 1}}},
        {"buttonBonus", {{1.0f, 0.84f, 0.3f, 1}, {1.0f, 0.6f, 0.1f, 1}, {0.72f, 0.38f, 0.05f, 1}}},
    };
    return table;
}

[[maybe_unused]] const bool provided =
    AddPaintedSprites([](const std::string& name) -> std::unique_ptr<eng::Sprite> {
        const auto face = faces().find(name);
        if (face == faces().end())
            return nullptr;
        return paintButton(face->first, face->second);
    });

}  // namespace
}  // namespace striker
