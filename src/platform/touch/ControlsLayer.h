#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"

namespace touch {

// Marks the object that holds a scene's on-screen controls. While that object is hidden the
// player cannot walk, look or use the carrying controls from any device (the game hides it
// for its panels and the laptop view); a scene without one leaves the controls always on.
class ControlsLayer : public eng::Cloneable<ControlsLayer> {
public:
    ENG_CLASS_INFO
};

} // namespace touch
