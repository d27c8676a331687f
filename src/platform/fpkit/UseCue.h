#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace fpkit {

// Marks an object the player can use while another one shows its lit outline (a shelf tray
// while its highlight is lit).
class UseCue : public eng::Cloneable<UseCue> {
public:
    ENG_CLASS_INFO

    eng::ObjectRef litWith;
};

} // namespace fpkit
