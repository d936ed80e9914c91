/*
 * Stores triangle meshes and keeps derived data in step with them through a version counter. The
 * methods that change the arrays raise version; bounds compares it with the version it last
 * measured, and the renderer compares it with the uploaded one. Code that edits the public arrays
 * directly must raise it too, or the old box and GPU data stay in use. GPU buffers belong to one
 * mesh object and are not copied; the destructor hands them to the release hook.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/assets/reflect.h"

namespace eng {
namespace {

MeshReleaseHook& releaseHook() {
    static MeshReleaseHook hook = nullptr;
    return hook;
}

}  // namespace

// One hook serves all meshes; nullptr turns releasing off.
void setMeshReleaseHook(MeshReleaseHook hook) {
    releaseHook() = hook;
}

// The GL names start at 0 from their member initialisers, so the copy owns no buffers and gets its
// own upload.
Mesh::Mesh(const Mesh& other) : Asset(other) {
    *this = other;
}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other)
        return *this;
    name = other.name;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    colors = other.colors;
    triangles = other.triangles;
    submeshRanges = other.submeshRanges;
    submeshes = other.submeshes;
    // Raises this mesh's own counter instead of copying the other's. If both stood at 3 with 3
    // uploaded here, a copied value would hide the change; 4 forces a new upload.
    ++version;
    // GPU buffers stay with their owner.
    return *this;
}

Mesh::~Mesh() {
    // The hook runs before the members are destroyed, so it can still read the GL names. A mesh
    // that was not uploaded skips it.
    if (glVertexArray && releaseHook())
        releaseHook()(*this);
}

// submeshes takes precedence over the content ranges. Without either, the count is 1, even for an
// empty mesh.
std::size_t Mesh::subMeshCount() const {
    if (!submeshes.empty())
        return submeshes.size();
    if (!submeshRanges.empty())
        return submeshRanges.size();
    return 1;
}

SubMesh Mesh::subMesh(std::size_t index) const {
    const auto count = static_cast<std::uint32_t>(triangles.size());
    SubMesh s{0, count};
    if (!submeshes.empty()) {
        // An index past the end picks the last entry here, but the first one for content ranges
        // below.
        s = submeshes[index < submeshes.size() ? index : submeshes.size() - 1];
    } else if (!submeshRanges.empty()) {
        const glm::vec2 r = submeshRanges[index < submeshRanges.size() ? index : 0];
        s = {static_cast<std::uint32_t>(r.x), static_cast<std::uint32_t>(r.y)};
    }
    // Never reach past the index list, whatever content said.
    if (s.firstIndex > count)
        s.firstIndex = count;
    // Subtracting is sound because firstIndex was clamped first, and it avoids overflow in a sum.
    // With 12 indices, a range of {9, 6} becomes {9, 3} and {20, 6} becomes {12, 0}.
    if (s.indexCount > count - s.firstIndex)
        s.indexCount = count - s.firstIndex;
    return s;
}

const Bounds& Mesh::bounds() const {
    // version starts at 1 and boundsVersion_ at 0, so the first call measures. The returned
    // reference is to the cache, which a later call may overwrite.
    if (boundsVersion_ != version) {
        boundsVersion_ = version;
        if (positions.empty()) {
            bounds_ = Bounds{};
        } else {
            glm::vec3 lo = positions[0], hi = positions[0];
            for (const glm::vec3& p : positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            bounds_ = Bounds::fromMinMax(lo, hi);
        }
    }
    return bounds_;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
            continue;
        // Left unnormalised: its length is twice the triangle's area, which gives larger triangles
        // more weight. Corners (0,0,0), (0,0,1), (1,0,0) yield (0,1,0), pointing up.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices used by no valid triangle, or whose sums cancel out, get an up vector instead
        // of a division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    ++version;
}

void Mesh::clear() {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    submeshRanges.clear();
    submeshes.clear();
    ++version;
}

// Copies all vertices of the other mesh, even when the index range uses few of them. The other
// mesh must not be this one, as its arrays are read while these grow. Sub-mesh lists are left
// alone; when both are empty, the single default sub-mesh takes in the new triangles.
void Mesh::append(const Mesh& other, const glm::mat4& m, std::uint32_t firstIndex,
                  std::uint32_t indexCount) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling; the 3x3
    // part leaves out translation.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool hasNormals = other.normals.size() == other.positions.size();
    const bool hasUvs = other.uvs.size() == other.positions.size();
    const bool hasColors = other.colors.size() == other.positions.size();
    // Keep the optional arrays aligned with the positions.
    normals.resize(base, glm::vec3(0, 1, 0));
    // Fills in defaults for earlier vertices that had none, so the pushes below land at the same
    // index as their position.
    uvs.resize(base, glm::vec2(0.0f));
    colors.resize(base, math::Color::white());
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(m * glm::vec4(other.positions[i], 1.0f)));
        normals.push_back(hasNormals ? glm::normalize(normalMatrix * other.normals[i])
                                     : glm::vec3(0, 1, 0));
        uvs.push_back(hasUvs ? other.uvs[i] : glm::vec2(0.0f));
        colors.push_back(hasColors ? other.colors[i] : math::Color::white());
    }
    // A mirroring transform turns the winding over; swap two corners to keep it.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    const std::uint32_t end = std::min<std::uint32_t>(
        firstIndex + indexCount, static_cast<std::uint32_t>(other.triangles.size()));
    // A leftover of one or two indices at the end of the range is dropped.
    for (std::uint32_t i = firstIndex; i + 2 < end; i += 3) {
        const std::uint32_t a = other.triangles[i], b = other.triangles[i + 1],
                            c = other.triangles[i + 2];
        const std::size_t n = other.positions.size();
        if (a >= n || b >= n || c >= n)
            continue;
        // Indices shift by the vertex count from before the append. With base 4, triangle 0, 1, 2
        // becomes 4, 5, 6, or 4, 6, 5 when mirrored.
        triangles.push_back(base + a);
        triangles.push_back(base + (mirrored ? c : b));
        triangles.push_back(base + (mirrored ? b : c));
    }
    ++version;
}

namespace {
// The content key "submeshes" fills submeshRanges; the submeshes member is set from code only and
// overrides it.
[[maybe_unused]] const bool registered = eng::reflect<Mesh>("Mesh")
                                             .field("positions", &Mesh::positions)
                                             .field("normals", &Mesh::normals)
                                             .field("uvs", &Mesh::uvs)
                                             .field("colors", &Mesh::colors)
                                             .field("triangles", &Mesh::triangles)
                                             .field("submeshes", &Mesh::submeshRanges);
}  // namespace

}  // namespace eng
