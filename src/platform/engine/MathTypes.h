#pragma once

#include <glm/fwd.hpp>

// The engine's vector, rotation and matrix types by name only, for headers that pass them
// along; code that computes with them includes Math.h.
namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

} // namespace eng
