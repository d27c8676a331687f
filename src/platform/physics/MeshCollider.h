#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace physics {

// A triangle mesh in the object's local space, scaled by the object's lossy scale. Meant for
// static scenery: a rigidbody never simulates a mesh collider, it only follows its object.
// Ray casts hit both faces of a triangle.
class MeshCollider : public eng::Cloneable<MeshCollider, Collider> {
public:
    ENG_CLASS_INFO

    MeshCollider() = default;
    MeshCollider(std::vector<eng::Vec3> vertices, std::vector<uint32_t> indices);

    // Three indices per triangle. Triangles with an index past the vertices are left out, as
    // are indices after the last whole triangle.
    void setMesh(std::vector<eng::Vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<eng::Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // Goes up on every setMesh.
    uint64_t meshVersion() const { return meshVersion_; }

private:
    std::vector<eng::Vec3> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t meshVersion_ = 0;
};

} // namespace physics
