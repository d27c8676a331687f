// The shop's scenery must not get in the way of the game: the rays of taps, looks and
// placement still reach the sign, the badges and the trays, and walls stop the player.
#include "app/GameHost.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/fpkit/PlayerControls.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/Scenes.h"
#include "scenes/ShopScene.h"
#include "scenes/ShopSceneArt.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DressedShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        options_.headless = true;
        options_.dataDir = (dir_.path() / "data").string();
        host_ = std::make_unique<app::GameHost>(options_);
        world().registerScene(scenes::kShop, [](eng::World& w) { scenes::buildShopScene(w); });
        world().loadSceneNow(scenes::kShop);
        host_->step(app::GameHost::kFixedFrame);
    }
    void TearDown() override {
        if (host_) host_->shutdown();
    }
    eng::World& world() { return host_->world(); }

    // What a ray from `from` towards the centre of `target` meets first, as the game casts it.
    eng::SceneObject* firstHit(eng::Vec3 from, eng::SceneObject& target,
                               uint32_t mask = physics::kDefaultRaycastLayers) {
        if (auto* box = target.getComponent<physics::BoxCollider>()) box->setEnabled(true);
        physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world());
        const eng::Vec3 to = target.transformPoint(eng::Vec3(0.0f));
        const auto hit = physics->raycast(eng::Ray{from, glm::normalize(to - from)}, 20.0f, mask);
        return hit ? hit->object : nullptr;
    }

    testsupport::TempDir dir_;
    app::Options options_;
    std::unique_ptr<app::GameHost> host_;
};

TEST_F(DressedShopTest, ShopSignCanBeTappedFromTheStreet) {
    eng::SceneObject* sign = world().find("Shop/Shop_closed_badge");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(firstHit({0.0f, 1.6f, -1.6f}, *sign), sign);
}

TEST_F(DressedShopTest, PriceBadgesCanBeTappedFromTheAisle) {
    eng::SceneObject* badges = world().find("Shop/PriceBadges");
    ASSERT_NE(badges, nullptr);
    ASSERT_FALSE(badges->children().empty());
    for (eng::SceneObject* badge : badges->children()) {
        const eng::Vec3 at = badge->position();
        EXPECT_EQ(firstHit({-2.8f, 1.6f, at.z}, *badge), badge) << badge->name();
    }
}

TEST_F(DressedShopTest, TraysCanBeAimedAtThroughTheShelfFrames) {
    for (const char* name : {"Shop/Shelves/SodaShelf/SodaTray1", "Shop/Shelves/MilkShelf/MilkTray2",
                             "Shop/Shelves/CrackerzShelf/CrackerzTray1"}) {
        eng::SceneObject* tray = world().find(name);
        ASSERT_NE(tray, nullptr) << name;
        const eng::Vec3 at = tray->position();
        EXPECT_EQ(firstHit({-2.9f, 1.6f, at.z}, *tray, physics::layerBit(tray->layer())), tray) << name;
    }
}

TEST_F(DressedShopTest, WallsStopThePlayer) {
    eng::SceneObject* player = world().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* walker = player->getComponent<fpkit::FirstPersonWalker>();
    ASSERT_NE(walker, nullptr);
    fpkit::placePlayer(*player, {0.0f, 0.0f, 3.2f}, 180.0f); // inside, facing the front wall's left part
    fpkit::PlayerControls controls;
    controls.move = {1.0f, 1.0f}; // facing -z, ahead and to the right: into the front-left corner
    for (int i = 0; i < 240; ++i)
        walker->step(controls, app::GameHost::kFixedFrame);
    const eng::Vec3 at = player->position();
    EXPECT_GT(at.z, 0.2f);  // still inside the front wall
    EXPECT_GT(at.x, -5.5f); // and the left wall
}

} // namespace
