/*
 * Fills an avatar and two world labels from the stored profile whenever the behaviour is enabled.
 * The class description lists the three members it fills as fields.
 */
#include "frontend/GameRegistrations.h"

#include "frontend/ProfileDisplay.h"
#include "platform/ui/WorldText.h"

const eng::ClassInfo& GameRegistrations::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<GameRegistrations>("GameRegistrations")
                                           .field<&GameRegistrations::avatar>("avatar")
                                           .field<&GameRegistrations::names>("names")
                                           .field<&GameRegistrations::storename>("storename");
    return info;
}

void GameRegistrations::onEnable() {
    frontend::StoredProfile profile = frontend::readStoredProfile();
    frontend::showProfileAvatar(avatar, profile);
    // An unset label is skipped. The strings are moved out, so the avatar call, which takes the
    // whole profile, comes first.
    if (ui::WorldText* label = names.get()) label->text = std::move(profile.playerName);
    if (ui::WorldText* label = storename.get()) label->text = std::move(profile.storeName);
}
