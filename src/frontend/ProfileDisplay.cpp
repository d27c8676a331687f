/*
 * Reads the stored player profile and switches on the matching avatar, with an out-of-range index
 * falling back to the first.
 */
#include "frontend/ProfileDisplay.h"

#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/settings/SettingsStore.h"

namespace frontend {

size_t profileAvatarIndex(int32_t storedIndex, size_t avatarCount) {
    // With 4 avatars, 3 stays 3, while 4 and -1 give 0.
    if (storedIndex < 0 || static_cast<size_t>(storedIndex) >= avatarCount) return 0;
    return static_cast<size_t>(storedIndex);
}

StoredProfile readStoredProfile() {
    const settings::SettingsStore& store = settings::store();
    return StoredProfile{store.getInt(prefs::kPlayerAvatar), store.getString(prefs::kNamePlayer),
                         store.getString(prefs::kStoreName)};
}

void showProfileAvatar(const std::vector<eng::ObjectRef>& avatars, const StoredProfile& profile) {
    // An empty list must leave here, because the fallback index 0 would be out of range.
    if (avatars.empty()) return;
    const eng::ObjectRef& avatar = avatars[profileAvatarIndex(profile.avatar, avatars.size())];
    if (avatar) avatar->setActive(true);
}

} // namespace frontend
