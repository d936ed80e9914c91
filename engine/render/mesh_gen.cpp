#include "engine/render/mesh_gen.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/mathf.h"

namespace eng::meshes {
namespace {

constexpr float kTau = 6.28318530718f;

// Collects vertices and triangles; each triangle is turned to wind clockwise seen from the
// side its vertex normals point to, so the shapes below need not care about corner order.
struct Builder {
    Mesh mesh;

    std::uint32_t vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = mesh.positions;
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        const glm::vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        if (glm::dot(face, face) < 1e-14f)
            return;  // degenerate (poles of a lathe)
        if (glm::dot(face, n) < 0.0f)
            std::swap(b, c);
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

struct ProfilePoint {
    float radius, y;
    glm::vec2 normal;  // (radial, up)
    float v;
};

// Revolves a profile around the y axis (one seam column so UVs wrap cleanly).
void lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    const auto first = static_cast<std::uint32_t>(b.mesh.positions.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (const ProfilePoint& pp : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * kTau;
            const float c = std::cos(phi), sn = std::sin(phi);
            b.vertex({pp.radius * c, pp.y, pp.radius * sn},
                     glm::normalize(glm::vec3(pp.normal.x * c, pp.normal.y, pp.normal.x * sn)),
                     {u, pp.v});
        }
    }
    for (std::uint32_t k = 0; k + 1 < profile.size(); ++k) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + k * columns + s;
            const std::uint32_t c = first + (k + 1) * columns + s;
            b.quad(a, a + 1, c + 1, c);
        }
    }
}

// A flat disc or ring in the plane y = height, facing up or down.
void annulus(Builder& b, float inner, float outer, float height, float facing, int segments) {
    const glm::vec3 n(0.0f, facing, 0.0f);
    auto planar = [outer](float x, float z) {
        return glm::vec2(x / (2.0f * outer) + 0.5f, z / (2.0f * outer) + 0.5f);
    };
    if (inner <= 0.0f) {
        const std::uint32_t centre = b.vertex({0, height, 0}, n, {0.5f, 0.5f});
        std::uint32_t prev = 0;
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const float x = outer * std::cos(phi), z = outer * std::sin(phi);
            const std::uint32_t v = b.vertex({x, height, z}, n, planar(x, z));
            if (s > 0)
                b.triangle(centre, prev, v);
            prev = v;
        }
        return;
    }
    std::uint32_t prevIn = 0, prevOut = 0;
    for (int s = 0; s <= segments; ++s) {
        const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(phi), sn = std::sin(phi);
        const std::uint32_t vi =
            b.vertex({inner * c, height, inner * sn}, n, planar(inner * c, inner * sn));
        const std::uint32_t vo =
            b.vertex({outer * c, height, outer * sn}, n, planar(outer * c, outer * sn));
        if (s > 0)
            b.quad(prevIn, prevOut, vo, vi);
        prevIn = vi;
        prevOut = vo;
    }
}

}  // namespace

Mesh box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        std::uint32_t idx[4];
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 p = (n + u * corners[i].x + v * corners[i].y) * h;
            idx[i] = b.vertex(p, n, corners[i] * 0.5f + 0.5f);
        }
        b.quad(idx[0], idx[1], idx[2], idx[3]);
    }
    return b.mesh;
}

Mesh sphere(float radius, int segments, int rings) {
    Builder b;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = t * kTau * 0.5f;  // 0 at the bottom pole
        const float ny = -std::cos(theta), nr = std::sin(theta);
        profile.push_back({radius * nr, radius * ny, {nr, ny}, t});
    }
    lathe(b, profile, segments);
    return b.mesh;
}

Mesh capsule(float radius, float height, int segments, int capRings) {
    Builder b;
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    const float total = 2.0f * half + kTau * 0.5f * radius;
    float arc = 0.0f;
    for (int r = 0; r <= capRings; ++r) {
        const float theta = kTau * 0.25f * static_cast<float>(r) / static_cast<float>(capRings);
        const float ny = -std::cos(theta), nr = std::sin(theta);
        arc = radius * theta;
        profile.push_back({radius * nr, -half + radius * ny, {nr, ny}, arc / total});
    }
    for (int r = 0; r <= capRings; ++r) {
        const float theta = kTau * 0.25f * static_cast<float>(r) / static_cast<float>(capRings);
        const float ny = std::sin(theta), nr = std::cos(theta);
        const float a = kTau * 0.25f * radius + 2.0f * half + radius * theta;
        profile.push_back({radius * nr, half + radius * ny, {nr, ny}, a / total});
    }
    lathe(b, profile, segments);
    return b.mesh;
}

Mesh cylinder(float radius, float height, int segments) {
    Builder b;
    const float h = height * 0.5f;
    lathe(b, {{radius, -h, {1, 0}, 0.0f}, {radius, h, {1, 0}, 1.0f}}, segments);
    annulus(b, 0.0f, radius, h, 1.0f, segments);
    annulus(b, 0.0f, radius, -h, -1.0f, segments);
    return b.mesh;
}

Mesh cone(float radius, float height, int segments) {
    Builder b;
    const float h = height * 0.5f;
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    // The apex ring has a tiny radius so its normals stay those of the slope.
    lathe(b, {{radius, -h, n, 0.0f}, {radius * 1e-3f, h, n, 1.0f}}, segments);
    annulus(b, 0.0f, radius, -h, -1.0f, segments);
    return b.mesh;
}

Mesh plane(float size, int subdivisions) {
    Builder b;
    const int n = std::max(subdivisions, 1);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            b.vertex({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, {0, 1, 0}, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            const std::uint32_t a = j * row + i;
            b.quad(a, a + 1, a + row + 1, a + row);
        }
    }
    return b.mesh;
}

Mesh quad(float size) {
    Builder b;
    const float h = size * 0.5f;
    const glm::vec3 n(0, 0, -1);
    const std::uint32_t a = b.vertex({-h, -h, 0}, n, {0, 0});
    const std::uint32_t c = b.vertex({h, -h, 0}, n, {1, 0});
    const std::uint32_t d = b.vertex({h, h, 0}, n, {1, 1});
    const std::uint32_t e = b.vertex({-h, h, 0}, n, {0, 1});
    b.quad(a, c, d, e);
    return b.mesh;
}

Mesh disc(float radius, int segments) {
    Builder b;
    annulus(b, 0.0f, radius, 0.0f, 1.0f, segments);
    return b.mesh;
}

Mesh ring(float innerRadius, float outerRadius, int segments) {
    Builder b;
    annulus(b, innerRadius, outerRadius, 0.0f, 1.0f, segments);
    return b.mesh;
}

const Mesh* builtin(std::string_view name) {
    static std::unordered_map<std::string, std::unique_ptr<Mesh>> made;
    const std::string key(name);
    if (auto it = made.find(key); it != made.end())
        return it->second.get();
    Mesh m;
    if (key == "box" || key == "cube")
        m = box();
    else if (key == "sphere")
        m = sphere();
    else if (key == "capsule")
        m = capsule();
    else if (key == "cylinder")
        m = cylinder();
    else if (key == "cone")
        m = cone();
    else if (key == "plane")
        m = plane();
    else if (key == "quad")
        m = quad();
    else if (key == "disc")
        m = disc();
    else if (key == "ring")
        m = ring();
    else
        return nullptr;
    m.name = key;
    auto& slot = made[key];
    slot = std::make_unique<Mesh>(std::move(m));
    return slot.get();
}

namespace {

// Coarser versions of a round mesh and the size (pixels across) from which each is too coarse.
// An n-gon outline of radius R px is off the circle by R (1 - cos(pi / n)) px at most: 4
// segments stay within a pixel below 7 px across, 6 below 15 px, 8 below 26 px, 12 below 58 px
// (the 4- and 6-sided shapes, set out as below, within half of that).
// Most of a stage's characters and all of its crowd are that small: their eyes and hands are a
// few pixels across, and drawing every part as a smooth ball would make them most of the
// frame's triangles.
struct DetailChain {
    const Mesh* full = nullptr;
    Mesh speck, tiny, low, mid;
    static constexpr float kSpeckBelow = 7.0f, kTinyBelow = 14.0f, kLowBelow = 26.0f,
                           kMidBelow = 58.0f;

    const Mesh* forPixels(float pixels) const {
        if (pixels < kSpeckBelow)
            return &speck;
        if (pixels < kTinyBelow)
            return &tiny;
        return pixels < kLowBelow ? &low : &mid;
    }
};

DetailChain makeChain(std::string_view name, Mesh speck, Mesh tiny, Mesh low, Mesh mid) {
    DetailChain chain;
    chain.full = builtin(name);
    chain.speck = std::move(speck);
    chain.tiny = std::move(tiny);
    chain.low = std::move(low);
    chain.mid = std::move(mid);
    chain.speck.name = std::string(name) + "@speck";
    chain.tiny.name = std::string(name) + "@tiny";
    chain.low.name = std::string(name) + "@low";
    chain.mid.name = std::string(name) + "@mid";
    return chain;
}

// The radius at which an n-gon's corners stick out of the circle as far as its sides fall
// inside it. The few-sided shapes use it: with their corners on the circle they would look a
// size smaller (a square holds 64 % of its circle), an eye or a fan's head a pixel too small.
float balancedRadius(float radius, int segments) {
    return 2.0f * radius / (1.0f + std::cos(kTau * 0.5f / static_cast<float>(segments)));
}

Mesh coarseSphere(int segments, int rings) {
    return sphere(balancedRadius(0.5f, segments), segments, rings);
}

// As long as the full capsule: the caps stick out at the poles as far as elsewhere.
Mesh coarseCapsule(int segments, int capRings) {
    const float r = balancedRadius(0.5f, segments);
    return capsule(r, 2.0f + 2.0f * (r - 0.5f), segments, capRings);
}

// The profiles step at least as finely as the segments go round (a sphere's rings cover half a
// turn, a capsule's cap rings a quarter) and keep the equator, so the outline is as good seen
// from the side as from above.
const std::vector<DetailChain>& chains() {
    static const std::vector<DetailChain> all = [] {
        std::vector<DetailChain> v;
        v.push_back(makeChain("sphere", coarseSphere(4, 2), coarseSphere(6, 4), sphere(0.5f, 8, 6),
                              sphere(0.5f, 12, 8)));
        v.push_back(makeChain("capsule", coarseCapsule(4, 1), coarseCapsule(6, 2),
                              capsule(0.5f, 2.0f, 8, 2), capsule(0.5f, 2.0f, 12, 3)));
        v.push_back(makeChain("cylinder", cylinder(balancedRadius(0.5f, 4), 2.0f, 4),
                              cylinder(balancedRadius(0.5f, 6), 2.0f, 6), cylinder(0.5f, 2.0f, 8),
                              cylinder(0.5f, 2.0f, 12)));
        return v;
    }();
    return all;
}

}  // namespace

const Mesh* detailFor(const Mesh* mesh, float pixels) {
    if (!mesh || pixels >= DetailChain::kMidBelow)
        return mesh;
    for (const DetailChain& chain : chains()) {
        if (chain.full == mesh)
            return chain.forPixels(pixels);
    }
    return mesh;
}

namespace {
[[maybe_unused]] const bool provided = AssetDatabase::addProvider(
    [](std::string_view name, const std::type_info& type) -> const Asset* {
        return type == typeid(Mesh) ? builtin(name) : nullptr;
    });
}  // namespace

}  // namespace eng::meshes
