// The interface's pictures, painted in code when content first asks for them by name: stage
// markers (grey and golden balls and targets, the trophy), the coin, rating stars, the
// teammate arrow, the settings cog, the tutorial hand and the big-game flags (three stripes in
// the team's colours).
#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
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

// Signed distance (negative inside) of a pixel centre to a shape, in pixels.
using Shape = std::function<float(glm::vec2)>;

struct Layer {
    Shape shape;
    Color color;
};

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Paints the layers over each other with one pixel of anti-aliasing.
std::shared_ptr<eng::Texture> paint(const std::string& name, std::initializer_list<Layer> layers,
                                    int width = kSize, int height = kSize) {
    auto t = std::make_shared<eng::Texture>();
    t->name = name;
    t->resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color out{0, 0, 0, 0};
            for (const Layer& layer : layers) {
                const float a = std::clamp(0.5f - layer.shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f) *
                                layer.color.a;
                const float keep = 1.0f - a;
                out.r = layer.color.r * a + out.r * keep;
                out.g = layer.color.g * a + out.g * keep;
                out.b = layer.color.b * a + out.b * keep;
                out.a = a + out.a * keep;
            }
            std::uint8_t* p = t->pixel(x, y);
            p[0] = byte(out.r);
            p[1] = byte(out.g);
            p[2] = byte(out.b);
            p[3] = byte(out.a);
        }
    }
    return t;
}

Shape disc(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Shape ring(glm::vec2 centre, float outer, float inner) {
    return [=](glm::vec2 p) {
        const float r = glm::length(p - centre);
        return std::max(r - outer, inner - r);
    };
}

Shape box(glm::vec2 lo, glm::vec2 hi) {
    return [=](glm::vec2 p) {
        const glm::vec2 d = glm::max(lo - p, p - hi);
        return std::max(d.x, d.y);
    };
}

// A five-pointed star with straight edges, one point up; `inner` is the notch radius as a
// fraction of the outer one.
Shape star(glm::vec2 centre, float radius, float inner) {
    const glm::vec2 k1{0.809016994f, -0.587785252f};
    const glm::vec2 k2{-k1.x, k1.y};
    // The edge runs from the point (0, radius) to the notch between two points.
    const float notch = glm::pi<float>() / 5.0f;
    const glm::vec2 tip{0.0f, radius};
    const glm::vec2 valley = inner * radius * glm::vec2(std::sin(notch), std::cos(notch));
    return [=](glm::vec2 p) {
        p -= centre;
        // Fold the plane into one tenth of the star.
        p.x = std::fabs(p.x);
        p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
        p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
        p.x = std::fabs(p.x);
        const glm::vec2 edge = valley - tip;
        const glm::vec2 q = p - tip;
        const float h = std::clamp(glm::dot(q, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        const float d = glm::length(q - edge * h);
        const float side = q.x * edge.y - q.y * edge.x;
        return side > 0.0f ? -d : d;
    };
}

// A cog: a disc with `teeth` square teeth and a hole in the middle.
Shape gear(glm::vec2 centre, float body, float tip, float hole, int teeth) {
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        const float r = glm::length(d);
        const float sector = glm::two_pi<float>() / static_cast<float>(teeth);
        const float a = std::atan2(d.y, d.x);
        const float local = std::fabs(std::remainder(a, sector)) * r;  // arc length off a tooth
        const float toothHalf = sector * body * 0.27f;
        const float tooth = std::max(r - tip, local - toothHalf);
        return std::max(std::min(r - body, tooth), hole - r);
    };
}

// An arrow pointing down: the in-game display turns it a quarter left at the right edge and a
// quarter right at the left edge, so it points out of the view towards the teammate.
Shape arrow() {
    return [](glm::vec2 q) {
        const glm::vec2 p{q.x, kSize - q.y};
        const float c = kSize * 0.5f;
        const float head = std::max({p.y - (kSize - 10.0f), (kSize * 0.42f) - p.y,
                                     std::fabs(p.x - c) - (kSize - 10.0f - p.y) * 0.9f});
        const float shaft = std::max({std::fabs(p.x - c) - 14.0f, p.y - kSize * 0.5f, 12.0f - p.y});
        return std::min(head, shaft);
    };
}

// A hand seen from the back with the index finger up, its tip in a touch ring at (64, 100).
Shape capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float h = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - a - ab * h) - radius;
    };
}

Shape hand(float grow) {
    const Shape finger = capsule({64, 100}, {64, 58}, 10.0f);
    const Shape palm = capsule({62, 34}, {68, 30}, 24.0f);
    const Shape knuckles = capsule({76, 56}, {88, 48}, 10.0f);
    const Shape thumb = capsule({42, 50}, {36, 66}, 9.0f);
    return [=](glm::vec2 p) {
        return std::min({finger(p), palm(p), knuckles(p), thumb(p)}) - grow;
    };
}

const Color kGold{1.0f, 0.78f, 0.16f, 1.0f};
const Color kGoldDark{0.78f, 0.52f, 0.05f, 1.0f};
const Color kGrey{0.55f, 0.58f, 0.62f, 0.9f};
const Color kGreyDark{0.32f, 0.34f, 0.38f, 0.9f};
const Color kWhite{1, 1, 1, 1};

std::shared_ptr<eng::Texture> ballPicture(const std::string& name, Color body, Color patch) {
    const glm::vec2 c{kSize * 0.5f};
    return paint(name, {{disc(c, 60), body},
                        {disc(c, 18), patch},
                        {disc(c + glm::vec2(0, 40), 11), patch},
                        {disc(c + glm::vec2(38, 12), 11), patch},
                        {disc(c + glm::vec2(-38, 12), 11), patch},
                        {disc(c + glm::vec2(24, -33), 11), patch},
                        {disc(c + glm::vec2(-24, -33), 11), patch}});
}

std::shared_ptr<eng::Texture> targetPicture(const std::string& name, Color ringColour) {
    const glm::vec2 c{kSize * 0.5f};
    return paint(name, {{disc(c, 60), ringColour},
                        {disc(c, 44), kWhite},
                        {disc(c, 30), ringColour},
                        {disc(c, 14), kWhite}});
}

struct FlagColours {
    Color a, b, c;
};

const std::map<std::string, FlagColours>& flagColours() {
    static const std::map<std::string, FlagColours> table = {
        {"FlagAurelia", {{0.84f, 0.16f, 0.16f, 1}, {1, 0.8f, 0.2f, 1}, {0.84f, 0.16f, 0.16f, 1}}},
        {"FlagBorealis", {{0.12f, 0.32f, 0.72f, 1}, kWhite, {0.12f, 0.32f, 0.72f, 1}}},
        {"FlagCastoria", {{0.1f, 0.55f, 0.3f, 1}, kWhite, {0.84f, 0.16f, 0.16f, 1}}},
        {"FlagDravonia", {{0.1f, 0.1f, 0.12f, 1}, {0.84f, 0.16f, 0.16f, 1}, {1, 0.8f, 0.2f, 1}}},
        {"FlagEstmark", {{0.15f, 0.45f, 0.85f, 1}, {1, 0.85f, 0.1f, 1}, {0.15f, 0.45f, 0.85f, 1}}},
    };
    return table;
}

std::shared_ptr<eng::Texture> flagPicture(const std::string& name) {
    FlagColours colours{kGrey, kWhite, kGrey};
    if (auto it = flagColours().find(name); it != flagColours().end())
        colours = it->second;
    constexpr int w = 192, h = 128;
    return paint(name,
                 {{box({2, 86}, {w - 2.0f, h - 2.0f}), colours.a},
                  {box({2, 44}, {w - 2.0f, 86}), colours.b},
                  {box({2, 2}, {w - 2.0f, 44}), colours.c}},
                 w, h);
}

std::shared_ptr<eng::Texture> picture(const std::string& name) {
    const glm::vec2 c{kSize * 0.5f};
    if (name == "goldenBall")
        return ballPicture(name, kGold, kGoldDark);
    if (name == "grayBall")
        return ballPicture(name, kGrey, kGreyDark);
    if (name == "goldenTarget")
        return targetPicture(name, kGold);
    if (name == "grayTarget")
        return targetPicture(name, kGrey);
    if (name == "coin")
        return paint(
            name, {{disc(c, 60), kGoldDark}, {disc(c, 50), kGold}, {ring(c, 40, 33), kGoldDark}});
    if (name == "starFull")
        return paint(name, {{star(c, 62, 0.45f), kGoldDark}, {star(c, 52, 0.45f), kGold}});
    if (name == "starPressed")
        return paint(name, {{star(c, 62, 0.45f), kWhite}, {star(c, 50, 0.45f), kGold}});
    if (name == "starEmpty")
        return paint(name, {{star(c, 62, 0.45f), kGreyDark}, {star(c, 50, 0.45f), kGrey}});
    if (name == "arrow")
        return paint(name, {{arrow(), kWhite}});
    if (name == "gear")
        return paint(name, {{gear(c + glm::vec2(0, -3), 44, 58, 0, 8), Color{0, 0, 0, 0.3f}},
                            {gear(c, 44, 58, 18, 8), kWhite}});
    if (name == "tutorialHand")
        return paint(name, {{ring(c + glm::vec2(0, 36), 24, 17), Color{1, 1, 1, 0.85f}},
                            {hand(4.0f), Color{0.07f, 0.1f, 0.08f, 0.9f}},
                            {hand(0.0f), kWhite}});
    if (name == "cup")
        return paint(name, {{box({34, 10}, {94, 24}), kGoldDark},
                            {box({56, 20}, {72, 50}), kGold},
                            {disc(c + glm::vec2(0, 22), 34), kGold},
                            {box({30, 80}, {98, 118}), kGold}});
    if (name.rfind("Flag", 0) == 0)
        return flagPicture(name);
    return nullptr;
}

[[maybe_unused]] const bool provided =
    AddPaintedSprites([](const std::string& name) -> std::unique_ptr<eng::Sprite> {
        auto texture = picture(name);
        if (!texture)
            return nullptr;
        auto sprite = std::make_unique<eng::Sprite>();
        sprite->name = name;
        sprite->ownedTexture = std::move(texture);
        sprite->texture = sprite->ownedTexture.get();
        return sprite;
    });

}  // namespace
}  // namespace striker
