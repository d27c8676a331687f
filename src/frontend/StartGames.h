#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

namespace anim {
class Animator;
}

// Opens the registration panel a moment after the menu starts, for as long as the player has
// not confirmed it; also the control that goes back to the menu.
class StartGames : public eng::Cloneable<StartGames, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr float kLoginDelay = 2.0f;

    eng::ObjectRef RegisPnl;
    eng::Ref<anim::Animator> anim;

    // Unless "registrations" is 2, runs Loginon kLoginDelay seconds of game time later.
    void start() override;
    // Stops the menu animation and shows the registration panel.
    void Loginon();
    // Loads the menu.
    void SceneChanges();
};
