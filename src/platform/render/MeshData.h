#pragma once

#include "platform/engine/Math.h"
#include "platform/visual/Shape.h"

#include <cstdint>
#include <vector>

namespace render {

struct MeshVertex {
    eng::Vec3 position;
    eng::Vec3 normal;
};

// A primitive's triangles in its unit box (-0.5 .. 0.5 on every axis), built once on the CPU
// and uploaded once; every instance scales it to its MeshRenderer's size.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

MeshData buildMesh(visual::Shape shape);

} // namespace render
