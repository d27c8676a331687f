/*
 * Decides at start whether the player still has to register. If the stored mark is anything but
 * kRegistered, Loginon runs after kLoginDelay and brings up the registration panel; otherwise
 * nothing is scheduled. SceneChanges is independent of that check and loads the menu scene.
 */
#include "frontend/StartGames.h"

#include "game/flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

namespace {
constexpr int kMenuScene = 1;
}

const eng::ClassInfo& StartGames::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<StartGames>("StartGames")
                                           .operation<&StartGames::Loginon>("Loginon")
                                           .operation<&StartGames::SceneChanges>("SceneChanges")
                                           .field<&StartGames::RegisPnl>("RegisPnl")
                                           .field<&StartGames::anim>("anim");
    return info;
}

void StartGames::start() {
    if (settings::store().getInt(prefs::kRegistrations) != prefs::kRegistered)
        invoke<&StartGames::Loginon>(kLoginDelay);
}

void StartGames::Loginon() {
    // Each reference is tested separately, so the panel still opens when no animator is set.
    if (anim::Animator* animator = anim.get()) animator->setEnabled(false);
    if (eng::SceneObject* panel = RegisPnl.get()) panel->setActive(true);
}

void StartGames::SceneChanges() {
    world().loadScene(kMenuScene);
}
