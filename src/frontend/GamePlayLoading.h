#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"

// Lets a control or an animation event put a loading screen away.
class GamePlayLoading : public eng::Cloneable<GamePlayLoading, eng::Behaviour> {
public:
    ENG_CLASS_INFO
    // Hides this behaviour's own object.
    void GamesLoadi();
};
