#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"

// The place where a platform that asks for a tracking permission before the first scene
// would do so. None of the platforms this game runs on needs it, so it does nothing.
class AttPermissionRequest : public eng::Cloneable<AttPermissionRequest, eng::Behaviour> {
public:
    ENG_CLASS_INFO
    void awake() override {}
};
