#pragma once
// Meshes in the scene: a MeshFilter holds the mesh, the MeshRenderer on the same object draws
// it with one material per sub-mesh (the last material repeats). A MeshRenderer may also hold
// the mesh itself, which wins over the filter.
//
// Content:
//   {"type": "MeshRenderer", "mesh": "sphere", "material": "BallWhite"}
//   {"type": "MeshFilter", "mesh": "capsule"}, {"type": "MeshRenderer", "materials": ["A", "B"]}
// "mesh" names a procedural mesh (mesh_gen.h) or a Mesh asset.
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

struct StaticBatch;

class MeshFilter : public Component {
  public:
    const Mesh* mesh = nullptr;
    // A mesh made by code and owned here (combined meshes, generated shapes).
    void setOwnedMesh(std::shared_ptr<Mesh> owned);
    const std::shared_ptr<Mesh>& ownedMesh() const { return owned_; }

  private:
    std::shared_ptr<Mesh> owned_;
};

class MeshRenderer : public Renderer {
  public:
    const Mesh* mesh = nullptr;

    // The mesh drawn: its own, else the MeshFilter's.
    const Mesh* drawnMesh() const;
    Bounds bounds() const override;
    void submit(RenderList& out, const CameraView& view) const override;
    bool drawnByStaticBatch() const override;

    // Set by static batching: the batch that draws sub-mesh ranges of this renderer.
    const StaticBatch* staticBatch = nullptr;
};

}  // namespace eng
