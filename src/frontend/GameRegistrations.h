#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace ui {
class WorldText;
}

// The shop's profile display: the chosen avatar and the two names on labels in the world,
// read from the store each time it is shown.
class GameRegistrations : public eng::Cloneable<GameRegistrations, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    // One object per avatar, in avatar order.
    std::vector<eng::ObjectRef> avatar;
    eng::Ref<ui::WorldText> names;
    eng::Ref<ui::WorldText> storename;

    void onEnable() override;
};
