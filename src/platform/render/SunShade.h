#pragma once

#include "platform/render/FrameScene.h"

namespace render {

// Whether every face of a box or a plane that a camera at `camera` can see turns from the sun
// (shining along `sun`, of unit length), as a wall's inner side may: those faces are lit by the
// sky and the ground alone, with no highlight and nothing for a shadow to darken. False for
// other shapes, and for a transform with a mirror or a shear (where a face's normal is not its
// axis), and on the safe side at the margins: a face seen edge-on counts as seen, one the sun
// grazes as lit.
bool seenOnlyInShade(visual::Shape shape, const Instance& instance, eng::Vec3 camera, eng::Vec3 sun);

} // namespace render
