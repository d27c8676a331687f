#pragma once

#include "platform/engine/MathTypes.h"

namespace eng {
class World;
}

// Whether a tap at this screen point (pixels, origin bottom left) is meant for the world: no
// shown widget that catches presses (a panel, a button) lies there. A tap on an open panel
// never reaches what stands behind it.
bool reachesTheWorld(const eng::World& world, eng::Vec2 screenPoint);
