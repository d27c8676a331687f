#include "platform/physics/MeshCollider.h"

namespace physics {

MeshCollider::MeshCollider(std::vector<eng::Vec3> vertices, std::vector<uint32_t> indices) {
    setMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::setMesh(std::vector<eng::Vec3> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ++meshVersion_; // the physics world rebuilds its shape at its next look
}

const eng::ClassInfo& MeshCollider::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MeshCollider>("MeshCollider");
    return info;
}

} // namespace physics
