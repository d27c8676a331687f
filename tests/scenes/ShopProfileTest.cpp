/*
 * Writes a player profile to the store, builds just the shop's profile board in a bare world and
 * reads back what the board shows. Each test fills the store first and calls build() after that.
 * The texts and avatars are then looked up by scene path.
 */
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/WorldText.h"
#include "scenes/ShopSceneContext.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShopProfileTest : public testsupport::StoreFixture {
protected:
    void build() {
        // The context needs a manager and three root objects, so empty ones are created here; no
        // scene is loaded and no frame is stepped.
        world.build([&] {
            auto& manager = world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            scenes::ShopSceneContext context{world, manager, world.createObject("Shop"),
                                             world.createObject("Outside"), world.createObject("Canvas")};
            scenes::buildShopProfile(context);
        });
    }
    // A missing label gives a marker with its path, so a test expecting empty text cannot pass on
    // it.
    std::string worldText(const std::string& path) {
        eng::SceneObject* object = world.find(path);
        if (object == nullptr || object->getComponent<ui::WorldText>() == nullptr)
            return "<missing " + path + ">";
        return object->getComponent<ui::WorldText>()->text;
    }
    bool shown(const std::string& path) {
        eng::SceneObject* object = world.find(path);
        return object != nullptr && object->activeInHierarchy();
    }

    eng::World world;
};

TEST_F(ShopProfileTest, TheBoardShowsTheStoredProfile) {
    store().setString(prefs::kNamePlayer, "Ann");
    store().setString(prefs::kStoreName, "Ann's Corner");
    store().setInt(prefs::kPlayerAvatar, 2);
    build();
    EXPECT_EQ(worldText("Shop/ProfileBoard/PlayerName"), "Ann");
    EXPECT_EQ(worldText("Shop/ProfileBoard/StoreName"), "Ann's Corner");
    EXPECT_TRUE(shown("Shop/ProfileBoard/Avatar2"));
    EXPECT_FALSE(shown("Shop/ProfileBoard/Avatar0"));
}

// Avatar 4 falls back to Avatar0, and a name never stored leaves the label present but empty.
TEST_F(ShopProfileTest, AnAvatarNoBoardAvatarHasShowsTheFirst) {
    store().setInt(prefs::kPlayerAvatar, 4);
    build();
    EXPECT_TRUE(shown("Shop/ProfileBoard/Avatar0"));
    EXPECT_EQ(worldText("Shop/ProfileBoard/PlayerName"), "");
}

} // namespace
