#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"

// Keeps its object (its whole root object, with everything under it) through later scene
// loads, from the moment it starts.
class KeepAlive : public eng::Cloneable<KeepAlive, eng::Behaviour> {
public:
    ENG_CLASS_INFO
    void start() override;
};
