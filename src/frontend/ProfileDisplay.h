#pragma once

#include "platform/engine/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

// The avatar a profile display shows for the stored index: that one, or the first avatar
// when no avatar has the index (a damaged or hand-edited store).
size_t profileAvatarIndex(int32_t storedIndex, size_t avatarCount);

// What the profile displays show, read from the store now.
struct StoredProfile {
    int32_t avatar = 0;
    std::string playerName;
    std::string storeName;
};
StoredProfile readStoredProfile();

// Shows the avatar of `profile` among `avatars`, leaving the others as they are.
void showProfileAvatar(const std::vector<eng::ObjectRef>& avatars, const StoredProfile& profile);

} // namespace frontend
