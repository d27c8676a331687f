#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

// Sits on every object the player can pick up: the pick panel shown while it is highlighted.
class MyPickorderboxpanel : public eng::Cloneable<MyPickorderboxpanel, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::ObjectRef Pick_product_panel;
};
