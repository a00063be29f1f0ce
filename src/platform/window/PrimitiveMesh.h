#pragma once
// Vertex data of the six render primitives at unit size. The vertex shader gives each its real
// size from the record (SceneRenderer), so one mesh serves every size; `tag` tells the shader
// which vertices move when the proportions change:
//   Capsule  +1 upper cap, -1 lower cap (moved by half the straight part's height)
//   Ring     0 outer edge, 1 inner edge (the inner radius follows the band width)
// Triangles wind counter-clockwise seen from outside in a right-handed frame.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderShape.h"

namespace engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    float tag = 0.f;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Indices of the open form, when the primitive has one: the first ones of `indices` (a
    // cylinder's side, without its caps). 0 = no open form.
    int openIndexCount = 0;
};

// Box: cube of side 1. Sphere, capsule, cylinder: diameter 1 (radius 0.5), centred, along y.
// Ring: circle of diameter 1 in the x-z plane. Plane: square of side 1 in the x-z plane.
PrimitiveMesh buildPrimitiveMesh(RenderPrimitive primitive);

}  // namespace engine
