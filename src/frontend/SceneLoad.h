#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"

// The bootstrap scene's only job: go to the menu as soon as it starts.
class SceneLoad : public eng::Cloneable<SceneLoad, eng::Behaviour> {
public:
    ENG_CLASS_INFO
    void start() override;
};
