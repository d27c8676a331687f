/*
 * Checks the shop's profile board at two levels. The first group builds only the board in a bare
 * world and compares its labels and avatars with what the store holds. The second loads the whole
 * shop through ShopSceneFixture and measures the board from a player's eye, with physics finding
 * obstacles and the camera giving line heights in pixels. In both, the store is written before the
 * scene is built.
 */
#include "frontend/GameRegistrations.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/physics/Raycast.h"
#include "platform/ui/WorldText.h"
#include "platform/visual/MeshRenderer.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneFixture.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShopProfileTest : public testsupport::StoreFixture {
protected:
    // Call it after the test's store writes: the tests read the board straight afterwards, with no
    // frame step in between.
    void build() {
        world.build([&] {
            auto& manager = world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            scenes::ShopSceneContext context{world, manager, world.createObject("Shop"),
                                             world.createObject("Outside"), world.createObject("Canvas")};
            scenes::buildShopProfile(context);
        });
    }
    // A missing object or label yields a marker with its path, so the comparison fails readably
    // and cannot pass for a label whose text is empty.
    std::string worldText(const std::string& path) {
        eng::SceneObject* object = world.find(path);
        if (object == nullptr || object->getComponent<ui::WorldText>() == nullptr)
            return "<missing " + path + ">";
        return object->getComponent<ui::WorldText>()->text;
    }
    // A path that is not found counts as not shown, as does an object under an inactive parent.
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

TEST_F(ShopProfileTest, AnAvatarNoBoardAvatarHasShowsTheFirst) {
    store().setInt(prefs::kPlayerAvatar, 4);
    build();
    EXPECT_TRUE(shown("Shop/ProfileBoard/Avatar0"));
    // No name was stored here, so the label must exist and be empty.
    EXPECT_EQ(worldText("Shop/ProfileBoard/PlayerName"), "");
}

class ShopProfileBoardTest : public scenestest::ShopSceneFixture {
protected:
    // ShopSceneFixture::SetUp would load the shop at once, before these names are stored, so
    // openShop() is called here instead.
    void SetUp() override {
        StoreFixture::SetUp(); // NOLINT(bugprone-parent-virtual-call): the names go in first
        store().setString(prefs::kNamePlayer, "Shopkeeper");
        store().setString(prefs::kStoreName, "SuperStore");
        openShop();
    }
};

// The labels and the avatar stand on the board's face, in front of the board itself (at its
// own depth the board hides them), and a line reads from 2.5 m on a phone's short screen.
TEST_F(ShopProfileBoardTest, TheLabelsStandOnTheFaceAndReadFromTwoAndAHalfMetres) {
    world.setScreenSize({844.0f, 390.0f});
    eng::SceneObject& board = *world.find("Shop/ProfileBoard");
    const auto* shape = board.getComponent<visual::MeshRenderer>();
    ASSERT_NE(shape, nullptr);
    // Half the depth past the mesh's centre: offset 0 and depth 0.1 put the face at 0.05, so a
    // label must lie between 0.05 and 0.10.
    const float face = shape->offset.z + shape->size.z * 0.5f; // along the board's forward, locally

    eng::SceneObject& player = *world.findWithTag("Player");
    eng::SceneObject& eye = *world.findWithTag("MainCamera");
    const eng::Vec3 inFront = board.position() + board.forward() * 2.5f;
    fpkit::placePlayer(player, {inFront.x, 0.0f, inFront.z}, 180.0f);
    // Aimed after placing, since the direction depends on where the player stands.
    fpkit::lookAt(player, eye, board.position());
    world.step(testsupport::kFrame);
    const eng::Camera& camera = *eye.getComponent<eng::Camera>();
    ASSERT_GT(glm::dot(eye.position() - board.position(), board.forward()), 0.0f)
        << "the board faces the wall";

    for (const char* name : {"PlayerName", "StoreName"}) {
        SCOPED_TRACE(name);
        eng::SceneObject& label = *board.findChild(name);
        const auto& text = *label.getComponent<ui::WorldText>();
        EXPECT_GT(label.localPosition().z, face);
        EXPECT_LT(label.localPosition().z, face + 0.05f) << "floating off the board";
        // Nothing stands between the reader and the label: no wall, no shelf.
        const eng::Vec3 toLabel = label.position() - eye.position();
        // The ray ends at the label, so the board behind it is not counted as a hit.
        const auto hit = physics.raycast(eng::Ray{eye.position(), glm::normalize(toLabel)},
                                         glm::length(toLabel), physics::kDefaultRaycastLayers);
        EXPECT_FALSE(hit.has_value()) << "in the way: " << (hit ? hit->object->name() : "");
        // Half a line up and half down from the label's centre; projecting both ends gives the
        // line's height on the 390 pixel high screen.
        const eng::Vec3 halfLine = board.up() * (text.characterSize * 0.5f);
        const float top = camera.worldToScreenPoint(label.position() + halfLine).y;
        const float bottom = camera.worldToScreenPoint(label.position() - halfLine).y;
        EXPECT_GE(top - bottom, 18.0f) << "pixels a line is high";
    }
    const auto& avatars = board.getComponent<GameRegistrations>()->avatar;
    // Hidden avatars are checked too, as only local positions and mesh sizes are read.
    for (const eng::ObjectRef& avatar : avatars) {
        for (const auto* component : avatar->components()) {
            const auto* mesh = dynamic_cast<const visual::MeshRenderer*>(component);
            if (mesh == nullptr) continue;
            // The mesh's back must not sink into the board: with the face at 0.05, a mesh 0.04
            // deep centred at 0.08 starts at 0.06 and passes, while one centred at 0.06 starts at
            // 0.04 and fails.
            EXPECT_GE(avatar->localPosition().z + mesh->offset.z - mesh->size.z * 0.5f, face)
                << avatar->name();
        }
    }
}

} // namespace
