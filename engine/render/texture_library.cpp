/*
 * Supplies textures by name, either painted from formulas or decoded from PNG files, and writes
 * pixels back out as PNG. find() is the hub: it looks in its cache, then tries makeProcedural(),
 * then a file below the textures folder, and stores the outcome, even a failure. The painted
 * patterns are small functions of a position in the unit square that paint() evaluates per texel.
 * Pixels are held bottom row first, so both PNG functions flip the rows. The provider registered
 * at the end routes asset lookups for Texture to find().
 */
#include "engine/render/texture_library.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/assets/content_paths.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/platform/files.h"

namespace eng::textures {
namespace {

using math::kPi;
// The limit passed to the file read, 32 MiB, which also keeps the byte count within the int that
// stb_image takes.
constexpr std::uintmax_t kMaxPngBytes = 32u << 20;
constexpr int kMaxPngSide = 8192;

// Shader-style step between two edges.
float smoothstep(float e0, float e1, float x) {
    return math::smooth01((x - e0) / (e1 - e0));
}

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 stays 255. The clamp lets
// patterns overshoot the 0 to 1 range.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Fills a texture from a function of the texel centre in [0,1]² returning RGBA.
template <class F>
Texture paint(int w, int h, F&& f) {
    Texture t;
    t.resize(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The half texel samples centres, so a width of 4 gives 0.125, 0.375, 0.625 and 0.875.
            // Row 0 is the bottom one, hence uv.y grows upwards.
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            const std::array<float, 4> c = f(uv);
            std::uint8_t* p = t.pixel(x, y);
            for (int i = 0; i < 4; ++i)
                p[i] = byte(c[static_cast<std::size_t>(i)]);
        }
    }
    return t;
}

// Anti-aliased coverage from a signed distance in texels.
float cover(float distance, float soft) {
    // Negative distances are inside the shape and come out opaque; the fade is 2 * soft wide and
    // centred on the outline.
    return 1.0f - smoothstep(-soft, soft, distance);
}

float starDistance(glm::vec2 p) {
    // Distance-like value of a five-pointed star of outer radius 0.45 around the centre.
    const float angle = std::atan2(p.x, p.y);
    const float sector = 2.0f * kPi / 5.0f;
    // The angle is measured from +y, so one tip points up. This folds it into the 72 degree sector
    // around the nearest tip, leaving -36 to 36 degrees with 0 at the tip.
    const float a = std::fmod(std::abs(angle) + sector * 0.5f, sector) - sector * 0.5f;
    const float r = glm::length(p);
    // The outline's radius is 0.45 at a tip (cosine 1) and 0.225 midway between two (cosine 0).
    // The sixth power makes the tips narrow: 18 degrees off, it is already down to about 0.25.
    const float edge = 0.45f * (0.5f + 0.5f * std::pow(std::cos(a * 2.5f), 6.0f));
    return r - std::max(edge, 0.2f);
}

// Pentagon centres (icosahedron vertices) and hexagon centres (its face centres).
struct BallCells {
    std::vector<glm::vec3> pentagons, hexagons;
    BallCells() {
        const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
        const float vs[12][3] = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0},
                                 {0, -1, g}, {0, 1, g}, {0, -1, -g}, {0, 1, -g},
                                 {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
        for (const auto& v : vs)
            pentagons.push_back(glm::normalize(glm::vec3(v[0], v[1], v[2])));
        // Faces: triples of mutually neighbouring vertices (edge length 2 before scaling).
        const float edge = glm::distance(pentagons[0], pentagons[1]) + 1e-3f;
        for (std::size_t a = 0; a < 12; ++a)
            for (std::size_t b = a + 1; b < 12; ++b)
                for (std::size_t c = b + 1; c < 12; ++c)
                    if (glm::distance(pentagons[a], pentagons[b]) < edge &&
                        glm::distance(pentagons[b], pentagons[c]) < edge &&
                        glm::distance(pentagons[a], pentagons[c]) < edge)
                        hexagons.push_back(
                            glm::normalize(pentagons[a] + pentagons[b] + pentagons[c]));
    }
};

Texture ballPattern() {
    static const BallCells cells;
    return paint(256, 128, [](glm::vec2 uv) -> std::array<float, 4> {
        // The sphere mesh: u around y from +x, v from the bottom pole to the top one.
        const float phi = uv.x * 2.0f * kPi, theta = uv.y * kPi;
        const glm::vec3 d(std::sin(theta) * std::cos(phi), -std::cos(theta),
                          std::sin(theta) * std::sin(phi));
        // Both start below -1, the smallest dot product of two unit vectors, so the first cell
        // replaces them.
        float best = -2.0f, second = -2.0f;
        bool pentagon = false;
        auto consider = [&](const glm::vec3& c, bool isPentagon) {
            const float s = glm::dot(d, c);
            if (s > best) {
                second = best;
                best = s;
                pentagon = isPentagon;
            } else if (s > second) {
                second = s;
            }
        };
        for (const auto& c : cells.pentagons)
            consider(c, true);
        for (const auto& c : cells.hexagons)
            consider(c, false);
        // The two nearest centres are equally close on a border, so the difference is 0 there and
        // grows inwards. A seam keeps 35% of the cell's brightness: a hexagon goes from 0.97 down
        // to about 0.34.
        const float seam = smoothstep(0.004f, 0.02f, best - second);
        const float base = pentagon ? 0.12f : 0.97f;
        const float v = base * (0.35f + 0.65f * seam);
        return {v, v, v, 1.0f};
    });
}

Texture arrow() {
    return paint(64, 64, [](glm::vec2 uv) -> std::array<float, 4> {
        // Pointing up (+v): a triangular head over a shaft.
        const glm::vec2 p = uv - glm::vec2(0.5f);
        // Here max intersects shapes and min joins them. The slanted sides meet at the tip, p.y
        // 0.4, and are 0.2 from the axis at p.y 0, where the next line cuts the head off.
        const float head = std::max(p.y - 0.4f, std::abs(p.x) * 1.2f - (0.4f - p.y) * 0.6f);
        const float headIn = std::max(head, -p.y);
        // The shaft ends at p.y 0.05, inside the head, so that no soft gap shows where the two
        // meet.
        const float shaft = std::max(std::abs(p.x) - 0.1f, std::max(p.y - 0.05f, -p.y - 0.4f));
        const float a = cover(std::min(headIn, shaft) * 64.0f, 1.0f);
        return {1, 1, 1, a};
    });
}

}  // namespace

std::optional<Texture> makeProcedural(std::string_view name) {
    Texture t;
    if (name == "white") {
        t = paint(4, 4, [](glm::vec2) -> std::array<float, 4> { return {1, 1, 1, 1}; });
    } else if (name == "grassStripes") {
        t = paint(64, 64, [](glm::vec2 uv) -> std::array<float, 4> {
            // One tile holds one light and one dark band, so repeating it along v gives the
            // stripes.
            const float band = uv.y < 0.5f ? 1.0f : 0.84f;
            // A faint blade grain keeps large flat areas from looking like plastic.
            const float grain = 0.03f * std::sin(uv.x * 301.0f + std::sin(uv.y * 97.0f) * 3.0f) *
                                std::sin(uv.y * 173.0f);
            const float v = band + grain;
            return {v, v, v, 1};
        });
        t.wrap = Texture::Wrap::Repeat;
    } else if (name == "ring") {
        t = paint(128, 128, [](glm::vec2 uv) -> std::array<float, 4> {
            const float r = glm::length(uv - glm::vec2(0.5f)) * 2.0f;
            // Opaque between radius 0.72 and 0.88. The outer fade ends at 0.98, short of the
            // texture's border at 1, so the ring is not cut off at the sides.
            const float a = smoothstep(0.62f, 0.72f, r) * (1.0f - smoothstep(0.88f, 0.98f, r));
            return {1, 1, 1, a};
        });
    } else if (name == "softDisc") {
        t = paint(64, 64, [](glm::vec2 uv) -> std::array<float, 4> {
            const float r = glm::length(uv - glm::vec2(0.5f)) * 2.0f;
            const float a = 1.0f - smoothstep(0.2f, 1.0f, r);
            return {1, 1, 1, a * a};
        });
    } else if (name == "softLine") {
        t = paint(4, 64, [](glm::vec2 uv) -> std::array<float, 4> {
            // Varies only along v, which buildStrip() runs across a ribbon: 0 on the centre line,
            // 1 at either border.
            const float d = std::abs(uv.y - 0.5f) * 2.0f;
            return {1, 1, 1, 1.0f - smoothstep(0.55f, 1.0f, d)};
        });
        t.wrap = Texture::Wrap::Clamp;
    } else if (name == "arrow") {
        t = arrow();
    } else if (name == "star") {
        t = paint(64, 64, [](glm::vec2 uv) -> std::array<float, 4> {
            return {1, 1, 1, cover(starDistance(uv - glm::vec2(0.5f)) * 64.0f, 1.0f)};
        });
    } else if (name == "coin") {
        t = paint(64, 64, [](glm::vec2 uv) -> std::array<float, 4> {
            const float r = glm::length(uv - glm::vec2(0.5f)) * 2.0f;
            // The radius r is 1 at half the texture's width, so one unit of it is 32 texels.
            const float a = cover((r - 0.95f) * 32.0f, 1.0f);
            const float rim = smoothstep(0.7f, 0.76f, r);
            // Scaling the position by 1.8 shrinks the star to a radius of 0.45 / 1.8 = 0.25, or
            // 0.5 in units of r, well inside the rim that starts at 0.7.
            const float star = cover(starDistance((uv - glm::vec2(0.5f)) * 1.8f) * 40.0f, 1.0f);
            const float shade = 0.8f + 0.2f * rim + 0.15f * star;
            return {1.0f * shade, 0.78f * shade, 0.2f * shade, a};
        });
    } else if (name == "flag") {
        t = paint(64, 32, [](glm::vec2 uv) -> std::array<float, 4> {
            const float v = (static_cast<int>(uv.y * 3.0f) % 2 == 0) ? 1.0f : 0.8f;
            return {v, v, v, 1};
        });
    } else if (name == "ballPattern") {
        t = ballPattern();
    } else if (name == "checker") {
        t = paint(64, 64, [](glm::vec2 uv) -> std::array<float, 4> {
            const bool odd = (static_cast<int>(uv.x * 8.0f) + static_cast<int>(uv.y * 8.0f)) % 2;
            const float v = odd ? 0.55f : 0.8f;
            return {v, v, v, 1};
        });
        t.filter = Texture::Filter::Nearest;
        t.wrap = Texture::Wrap::Repeat;
    } else {
        return std::nullopt;
    }
    t.name = std::string(name);
    return t;
}

std::optional<Texture> loadPng(const std::filesystem::path& path, std::string* error) {
    auto bytes = files::readAll(path, kMaxPngBytes);
    if (!bytes) {
        if (error)
            *error = "cannot read " + path.string();
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int size = static_cast<int>(bytes->size());
    // Reads only the header, so an image with too large a side is refused before its pixels are
    // decoded and memory is taken for them.
    if (!stbi_info_from_memory(data, size, &w, &h, &channels) || w <= 0 || h <= 0 ||
        w > kMaxPngSide || h > kMaxPngSide) {
        if (error)
            *error = path.string() + ": not a PNG image of a usable size";
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        if (error)
            *error = path.string() + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    Texture t;
    t.resize(w, h);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // The decoder returns the top row first: with h = 3, its row 0 goes to row 2 of the
        // texture.
        std::memcpy(t.pixel(0, h - 1 - y), pixels + static_cast<std::size_t>(y) * row, row);
    }
    stbi_image_free(pixels);
    t.name = path.stem().string();
    return t;
}

bool savePng(const std::filesystem::path& path, int width, int height,
             const std::uint8_t* rgbaBottomUp, std::string* error) {
    // Rows go top-down in the file.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + static_cast<std::size_t>(y) * row,
                    rgbaBottomUp + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    if (width <= 0 || height <= 0 ||
        !stbi_write_png(path.string().c_str(), width, height, 4, flipped.data(),
                        static_cast<int>(row))) {
        if (error)
            *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Returns null when nothing fits the name. The cache owns each texture through a pointer, so a
// returned address stays valid when the map grows. Names that makeProcedural() knows win over
// files of the same name.
const Texture* find(std::string_view name) {
    static std::unordered_map<std::string, std::unique_ptr<Texture>> made;
    const std::string key(name);
    if (auto it = made.find(key); it != made.end())
        return it->second.get();
    std::unique_ptr<Texture> texture;
    if (auto t = makeProcedural(name)) {
        texture = std::make_unique<Texture>(std::move(*t));
    } else {
        // Limits a name to letters, digits, underscore, hyphen and inner slashes, without an
        // extension: "ui/star" leads to textures/ui/star.png, while "ui/star.png" is refused for
        // its dot. A refused name yields null and no log line.
        const bool safe = !key.empty() && key.find("..") == std::string::npos &&
                          key.front() != '/' && std::all_of(key.begin(), key.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
                                     c == '-' || c == '/';
                          });
        const std::filesystem::path relative = std::filesystem::path("textures") / (key + ".png");
        const std::optional<std::filesystem::path> file =
            safe ? content::find(relative) : std::nullopt;
        if (file) {
            std::string error;
            if (auto loaded = loadPng(*file, &error)) {
                texture = std::make_unique<Texture>(std::move(*loaded));
                // loadPng() names a texture after the file's stem alone, which would turn
                // "ui/star" into "star".
                texture->name = key;
            } else {
                log::error("texture '", key, "': ", error);
            }
        }
    }
    // A null is stored too, so a missing or broken file is tried and logged once, and later calls
    // return null from the cache.
    auto& slot = made[key];
    slot = std::move(texture);
    return slot.get();
}

namespace {
[[maybe_unused]] const bool provided = AssetDatabase::addProvider(
    [](std::string_view name, const std::type_info& type) -> const Asset* {
        // Other asset types are declined before the lookup, so their names neither search for a
        // file nor leave null entries in the cache.
        return type == typeid(Texture) ? find(name) : nullptr;
    });
}  // namespace

}  // namespace eng::textures
