#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"

namespace ui {

// A world object drawn larger on a short screen (a phone held sideways), where the text on it
// would read too small from where the player stands: its local scale is `compactScale` there
// and `regularScale` elsewhere, the world counterpart of a widget's compact rectangle. It
// follows the screen from the frame it is shown on.
class CompactScale : public eng::Cloneable<CompactScale, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    float regularScale = 1.0f;
    float compactScale = 1.0f;

    void onEnable() override { apply(); }
    void update() override { apply(); }

private:
    void apply();
};

} // namespace ui
