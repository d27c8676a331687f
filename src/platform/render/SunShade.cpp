/*
 * Tests the shape face by face in world space: the columns of the model matrix give each pair of
 * opposite faces its normal and half extent, and a single face both in view and lit settles the
 * answer as false.
 */
#include "platform/render/SunShade.h"

#include <glm/glm.hpp>

#include <array>
#include <cmath>

namespace render {

bool seenOnlyInShade(visual::Shape shape, const Instance& instance, eng::Vec3 camera, eng::Vec3 sun) {
    if (shape != visual::Shape::Box && shape != visual::Shape::Plane) return false;
    const glm::mat3 m{instance.model};
    if (glm::determinant(m) <= 0.0f) return false;
    const std::array<float, 3> lengths{glm::length(m[0]), glm::length(m[1]), glm::length(m[2])};
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        if (lengths[a] < 1e-6f || std::abs(glm::dot(m[a], m[b])) > 1e-4f * lengths[a] * lengths[b])
            return false;
    }
    const eng::Vec3 toCamera = camera - eng::Vec3(instance.model[3]);
    for (int a = 0; a < 3; ++a) {
        if (shape == visual::Shape::Plane && a != 1) continue; // its two sides face along y
        const eng::Vec3 normal = m[a] / lengths[a];
        const float half = shape == visual::Shape::Plane ? 0.0f : 0.5f * lengths[a];
        const float seen = glm::dot(normal, toCamera);
        const float sunward = -glm::dot(normal, sun);
        for (const float side : {1.0f, -1.0f}) {
            // A box axis of length 2 has half 1; a camera 3 along that normal gives 3 - 1 = 2, so
            // the face is seen.
            if (side * seen - half > -1e-3f && side * sunward > -1e-4f) return false;
        }
    }
    return true;
}

} // namespace render
