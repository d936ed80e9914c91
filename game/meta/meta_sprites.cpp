// The meta-game's interface pictures, painted when content first asks for them by name: the
// backgrounds of shop skins by state, the selection frame, page dots and the grey button.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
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
// Draws small interface pictures in code. A requested name is looked up in a table of looks, the
// look is painted pixel by pixel from a signed distance to its edge, and the texture is wrapped in
// a sprite that owns it. The painter is registered during static initialisation and returns null
// for a name outside the table.
constexpr int kSize = 96;
constexpr float kCorner = 28.0f;

// Signed distance of a pixel centre to a rounded square inset by `inset` pixels.
float RoundedSquare(glm::vec2 p, float inset) {
    // With an inset of 1, half is 47 and r is 27. The centre of the picture gives -20 - 27 = -47;
    // a pixel centre at x = 0.5, halfway down, gives 27.5 - 27 = 0.5, just outside.
    const float half = kSize * 0.5f - inset;
    const float r = std::max(kCorner - inset, 1.0f);
    const glm::vec2 q = glm::abs(p - glm::vec2(kSize * 0.5f)) - glm::vec2(half - r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

struct Look {
    Color fill;
    Color rim;
    float rimWidth;
    bool hollow;  // the frame only
    bool disc;
};

// On an unknown name the result is false and out is left untouched.
bool LookOf(const std::string& name, Look& out) {
    static const std::map<std::string, Look, std::less<>> looks = {
        {"shopSlotAvailable", {{0.90f, 0.94f, 1.0f, 1}, {0.55f, 0.68f, 0.86f, 1}, 5, false, false}},
        {"shopSlotSelected", {{0.62f, 0.90f, 0.55f, 1}, {0.20f, 0.62f, 0.25f, 1}, 6, false, false}},
        {"shopSlotBlocked",
         {{0.20f, 0.24f, 0.32f, 0.95f}, {0.12f, 0.14f, 0.2f, 1}, 5, false, false}},
        {"shopSlotOutline", {{0, 0, 0, 0}, {1.0f, 0.85f, 0.2f, 1}, 9, true, false}},
        {"greyButton", {{0.6f, 0.62f, 0.66f, 1}, {0.45f, 0.47f, 0.5f, 1}, 5, false, false}},
        {"pageDotOn", {{1, 1, 1, 1}, {1, 1, 1, 1}, 0, false, true}},
        {"pageDotOff", {{1, 1, 1, 0.35f}, {1, 1, 1, 0.35f}, 0, false, true}},
    };
    auto it = looks.find(name);
    if (it == looks.end())
        return false;
    out = it->second;
    return true;
}

std::shared_ptr<eng::Texture> Paint(const Look& look) {
    auto t = std::make_shared<eng::Texture>();
    t->resize(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float d = look.disc ? glm::length(p - glm::vec2(kSize * 0.5f)) - kSize * 0.45f
                                      : RoundedSquare(p, 1.0f);
            // Coverage falls over one pixel, which smooths the edge: -0.5 is fully inside, 0 is
            // half, 0.5 is outside.
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The same ramp moved inwards: with a rim of 5, a distance of -4.5 is all rim and -5.5
            // all fill.
            const float rim = std::clamp(0.5f - (-d - look.rimWidth), 0.0f, 1.0f);
            Color c = look.fill;
            // A hollow look fades to transparent inside its rim. A solid one blends fill into rim
            // but keeps the fill's alpha, so the rim's own alpha has no effect there.
            if (look.hollow)
                c = Color{look.rim.r, look.rim.g, look.rim.b, look.rim.a * rim};
            else if (rim > 0.0f)
                c = Color{look.fill.r + (look.rim.r - look.fill.r) * rim,
                          look.fill.g + (look.rim.g - look.fill.g) * rim,
                          look.fill.b + (look.rim.b - look.fill.b) * rim, look.fill.a};
            std::uint8_t* px = t->pixel(x, y);
            px[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
            px[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
            px[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
            px[3] = static_cast<std::uint8_t>(std::clamp(c.a * inside, 0.0f, 1.0f) * 255.0f);
        }
    }
    return t;
}

[[maybe_unused]] const bool provided =
    AddPaintedSprites([](const std::string& name) -> std::unique_ptr<eng::Sprite> {
        Look look;
        if (!LookOf(name, look))
            return nullptr;
        auto sprite = std::make_unique<eng::Sprite>();
        sprite->name = name;
        sprite->ownedTexture = Paint(look);
        // Points into ownedTexture, so the two must be replaced together.
        sprite->texture = sprite->ownedTexture.get();
        // The corner curve ends 28 pixels in (1 of inset, 27 of radius), so a border of 30 holds
        // it whole.
        if (!look.disc)
            sprite->border = glm::vec4(kCorner + 2.0f);
        return sprite;
    });

}  // namespace
}  // namespace striker
