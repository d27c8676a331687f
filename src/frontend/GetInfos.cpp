/*
 * Reads the stored profile on each enable and shows it through an avatar list and two text labels,
 * the same three members that the class description lists as fields.
 */
#include "frontend/GetInfos.h"

#include "frontend/ProfileDisplay.h"
#include "platform/ui/TextLabel.h"

const eng::ClassInfo& GetInfos::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<GetInfos>("GetInfos")
                                           .field<&GetInfos::avatar>("avatar")
                                           .field<&GetInfos::names>("names")
                                           .field<&GetInfos::storename>("storename");
    return info;
}

void GetInfos::onEnable() {
    frontend::StoredProfile profile = frontend::readStoredProfile();
    frontend::showProfileAvatar(avatar, profile);
    // The profile is local to this call, so its strings can be moved out; a label that is not set
    // is skipped.
    if (ui::TextLabel* label = names.get()) label->text = std::move(profile.playerName);
    if (ui::TextLabel* label = storename.get()) label->text = std::move(profile.storeName);
}
