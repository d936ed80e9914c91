#pragma once
// Triangle meshes: per-vertex arrays as content and code build them, plus optional sub-meshes
// (one material each). The renderer uploads a mesh on first use and again after `version`
// changes; bounds and missing normals are worked out from the positions.
//
// Content (content/assets/**.json), for meshes not made by name (see mesh_gen.h):
//   {"type": "Mesh", "name": "Flag", "positions": [[x,y,z], ...], "triangles": [0,1,2, ...],
//    "normals": [...], "uvs": [[u,v], ...], "colors": ["#rrggbb", ...],
//    "submeshes": [[firstIndex, indexCount], ...]}
// Triangles wind clockwise seen from the side their normals point to (left-handed world).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/render/bounds.h"

namespace eng {

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class Mesh : public Asset {
  public:
    Mesh() = default;
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh() override;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // empty or one per position
    std::vector<glm::vec2> uvs;       // empty or one per position
    std::vector<math::Color> colors;  // empty (white) or one per position
    std::vector<std::uint32_t> triangles;
    std::vector<glm::vec2> submeshRanges;  // content form of `submeshes` ([first, count])
    std::vector<SubMesh> submeshes;        // empty: one sub-mesh with every triangle
    std::uint32_t version = 1;             // bump after changing the arrays

    std::size_t subMeshCount() const;
    SubMesh subMesh(std::size_t index) const;
    // Local bounds of the positions (cached per version).
    const Bounds& bounds() const;
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    void clear();
    // Appends another mesh's triangles, transformed (normals by the inverse transpose).
    void append(const Mesh& other, const glm::mat4& transform, std::uint32_t firstIndex,
                std::uint32_t indexCount);

    // Renderer side: GL names and the version they hold.
    mutable std::uint32_t glVertexArray = 0;
    mutable std::uint32_t glVertexBuffer = 0;
    mutable std::uint32_t glIndexBuffer = 0;
    mutable std::uint32_t uploadedVersion = 0;

  private:
    mutable Bounds bounds_;
    mutable std::uint32_t boundsVersion_ = 0;
};

// Set by the GL device so that meshes free their buffers when they go away.
using MeshReleaseHook = void (*)(const Mesh&);
void setMeshReleaseHook(MeshReleaseHook hook);

}  // namespace eng
