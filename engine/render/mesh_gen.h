#pragma once
// Procedural meshes with normals and UVs, in the sizes of the usual engine primitives:
// box 1 × 1 × 1, sphere diameter 1, capsule 1 wide and 2 tall, cylinder 1 wide and 2 tall,
// cone 1 wide and 1 tall (apex up), plane 10 × 10 in XZ facing up, quad 1 × 1 in XY facing −z,
// disc diameter 1 and ring (inner diameter 0.7) in XZ facing up. All are centred on the origin.
//
// Content names them directly: "mesh": "box" | "cube" | "sphere" | "capsule" | "cylinder" |
// "cone" | "plane" | "quad" | "disc" | "ring" (through the asset database, unless a content
// asset of the same name exists).
#include <string_view>

#include "engine/render/mesh.h"

namespace eng::meshes {

Mesh box(glm::vec3 size = glm::vec3(1.0f));
Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 6);
Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 20);
Mesh cone(float radius = 0.5f, float height = 1.0f, int segments = 20);
Mesh plane(float size = 10.0f, int subdivisions = 10);
Mesh quad(float size = 1.0f);
Mesh disc(float radius = 0.5f, int segments = 32);
Mesh ring(float innerRadius = 0.35f, float outerRadius = 0.5f, int segments = 40);

// The shared procedural mesh of a name above, or nullptr.
const Mesh* builtin(std::string_view name);

// The round built-in meshes (sphere, capsule, cylinder) in the detail a part needs whose curves
// are `pixels` across on the screen (the ball's, or the capsule's width, not its length): fewer
// segments where the outline of the coarser one stays within about a pixel of the true curve.
// Any other mesh comes back as it is.
const Mesh* detailFor(const Mesh* mesh, float pixels);

}  // namespace eng::meshes
