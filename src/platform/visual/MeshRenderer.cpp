/*
 * Registers MeshRenderer and builds the matrix that places its shape.
 */
#include "platform/visual/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace visual {

const eng::ClassInfo& MeshRenderer::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MeshRenderer>("MeshRenderer");
    return info;
}

eng::Mat4 MeshRenderer::localMatrix() const {
    // Points are scaled first, then turned, then moved, so neither size nor rotation affects the
    // offset.
    const eng::Mat4 place = glm::translate(eng::Mat4(1.0f), offset) * glm::mat4_cast(rotation);
    return glm::scale(place, size);
}

} // namespace visual
