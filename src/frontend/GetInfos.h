#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace ui {
class TextLabel;
}

// The menu's profile display: the chosen avatar, the player's name and the store's name, read
// from the store each time it is shown.
class GetInfos : public eng::Cloneable<GetInfos, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    // One object per avatar, in avatar order.
    std::vector<eng::ObjectRef> avatar;
    eng::Ref<ui::TextLabel> names;
    eng::Ref<ui::TextLabel> storename;

    void onEnable() override;
};
