/*
 * Checks the menu's and the shop's profile display with the same expectations, although they write
 * to different label types. A template builds a throwaway world around either display, lets one
 * frame run and copies out what is visible, so a test only has to fill the store first. Later
 * tests build their own world where the display must be incomplete or must be shown a second time.
 */
#include "frontend/ProfileDisplay.h"
#include "frontend/GameRegistrations.h"
#include "frontend/GetInfos.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr size_t kAvatars = 4;

// The two profile displays differ only in their label kind; both are checked the same way.
struct ShownProfile {
    // Whether each avatar object is active, in the order of the display's own list.
    std::vector<bool> avatars;
    std::string name;
    std::string storeName;
};

// Wires the display, steps one frame and returns copies, because the world and its labels are gone
// once this returns. The store must be filled before the call. The optional arrange callback runs
// after the wiring and before the step, so it can change the avatars' starting state.
template <class Display, class Label>
ShownProfile
showProfile(const std::function<void(eng::World&, std::vector<eng::SceneObject*>&)>& arrange = {}) {
    eng::World world;
    Display* display = nullptr;
    std::vector<eng::SceneObject*> avatars;
    world.build([&] {
        eng::SceneObject& object = world.createObject("Profile");
        display = &object.addComponent<Display>();
        for (size_t i = 0; i < kAvatars; ++i) {
            eng::SceneObject& avatar = world.createObject("Avatar" + std::to_string(i), &object);
            // Hidden at first, so that an avatar found visible was shown by the display or by
            // arrange.
            avatar.setActive(false);
            display->avatar.emplace_back(avatar);
            avatars.push_back(&avatar);
        }
        display->names = &world.createObject("PlayerName", &object).addComponent<Label>();
        display->storename = &world.createObject("StoreName", &object).addComponent<Label>();
        if (arrange) arrange(world, avatars);
    });
    world.step(testsupport::kFrame);
    ShownProfile shown;
    for (eng::SceneObject* avatar : avatars)
        shown.avatars.push_back(avatar->activeSelf());
    shown.name = display->names->text;
    shown.storeName = display->storename->text;
    return shown;
}

ShownProfile showMenuProfile() {
    return showProfile<GetInfos, ui::TextLabel>();
}
ShownProfile showShopProfile() {
    return showProfile<GameRegistrations, ui::WorldText>();
}

// The expected visibility when a single avatar is shown; index must be below kAvatars, as it is
// not checked.
std::vector<bool> only(size_t index) {
    std::vector<bool> shown(kAvatars, false);
    shown[index] = true;
    return shown;
}

class ProfileDisplayTest : public testsupport::StoreFixture {};

TEST_F(ProfileDisplayTest, BothDisplaysShowTheStoredAvatarOrElseTheFirst) {
    struct Case {
        std::optional<int> stored;
        size_t shown;
    };
    // With four avatars the valid indices are 0 to 3. So 4 is the first one past the end, and it
    // falls back to avatar 0 just as negative and extreme values do.
    const std::vector<Case> cases = {
        {std::nullopt, 0}, {0, 0}, {1, 1}, {3, 3}, {4, 0}, {-1, 0}, {1000, 0}, {INT_MAX, 0}, {INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        // Each case starts from an empty store, so the absent case cannot pick up an index from
        // elsewhere.
        settings::installStore(settings::SettingsStore::openInMemory());
        if (c.stored) store().setInt(prefs::kPlayerAvatar, *c.stored);
        EXPECT_EQ(showMenuProfile().avatars, only(c.shown));
        EXPECT_EQ(showShopProfile().avatars, only(c.shown));
    }
}

TEST_F(ProfileDisplayTest, AnAvatarIndexStoredWithTheWrongTypeShowsTheFirst) {
    // As a number, 2 would be a valid index; stored as text it is not converted and counts as
    // absent.
    store().setString(prefs::kPlayerAvatar, "2");
    EXPECT_EQ(showMenuProfile().avatars, only(0));
    EXPECT_EQ(showShopProfile().avatars, only(0));
}

TEST_F(ProfileDisplayTest, BothDisplaysShowTheStoredNames) {
    store().setString(prefs::kNamePlayer, "Ann");
    store().setString(prefs::kStoreName, "Ann's Corner");
    for (const ShownProfile& shown : {showMenuProfile(), showShopProfile()}) {
        EXPECT_EQ(shown.name, "Ann");
        EXPECT_EQ(shown.storeName, "Ann's Corner");
    }
}

TEST_F(ProfileDisplayTest, NamesNeverStoredShowNothing) {
    for (const ShownProfile& shown : {showMenuProfile(), showShopProfile()}) {
        EXPECT_EQ(shown.name, "");
        EXPECT_EQ(shown.storeName, "");
    }
}

TEST_F(ProfileDisplayTest, TheOtherAvatarsAreLeftAsTheyAre) {
    store().setInt(prefs::kPlayerAvatar, 2);
    // Avatar 0 is made visible beforehand. The display then shows avatar 2 and does not hide the
    // others, so both end up visible; hiding them first would give false for avatar 0.
    const ShownProfile shown = showProfile<GetInfos, ui::TextLabel>(
        [](eng::World&, std::vector<eng::SceneObject*>& avatars) { avatars[0]->setActive(true); });
    EXPECT_EQ(shown.avatars, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ProfileDisplayTest, ADisplayWithoutAvatarsOrLabelsShowsWhatItHas) {
    eng::World world;
    world.build([&] {
        auto& infos = world.createObject("Profile").addComponent<GetInfos>();
        // One entry that refers to nothing: index 0 is within the list, yet there is no object to
        // show. The board below has no avatars at all, and neither display has labels.
        infos.avatar = {nullptr};
        world.createObject("Board").addComponent<GameRegistrations>();
    });
    world.step(testsupport::kFrame); // must not crash
    // With no avatars the result is still 0, which is not a valid index into an empty list, so a
    // caller has to check for that itself.
    EXPECT_EQ(frontend::profileAvatarIndex(3, 0), 0u);
}

TEST_F(ProfileDisplayTest, ShowingTheDisplayAgainReadsTheStoreAgain) {
    eng::World world;
    GetInfos* infos = nullptr;
    world.build([&] {
        infos = &world.createObject("Profile").addComponent<GetInfos>();
        infos->names = &world.createObject("PlayerName").addComponent<ui::TextLabel>();
    });
    // The display has already read the store by now, so the name stored next cannot appear until
    // it reads again.
    EXPECT_EQ(infos->names->text, "");
    store().setString(prefs::kNamePlayer, "Zoe");
    // Switching the object off and on is enough to make it read again; no frame is stepped in
    // between.
    infos->object().setActive(false);
    infos->object().setActive(true);
    EXPECT_EQ(infos->names->text, "Zoe");
}

} // namespace
