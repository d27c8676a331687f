#pragma once

#include "platform/engine/MathTypes.h"
#include "platform/visual/MeshRenderer.h"

#include <string_view>

namespace render {

// How a figure moves while its animator plays a state: the whole body bobs and leans, and
// each limb swings about the top of its mesh. `time` is the state's sample time in seconds.
// Unknown states hold the figure still.
eng::Mat4 bodyPose(std::string_view state, float time);
eng::Mat4 limbPose(visual::Limb limb, const visual::MeshRenderer& mesh, std::string_view state, float time);

} // namespace render
