// The shop's scenery must not get in the way of the game: the rays of taps, looks and
// placement still reach the sign, the badges and the trays, and walls stop the player.
#include "app/GameHost.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/fpkit/PlayerControls.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/FrameScene.h"
#include "platform/visual/MeshRenderer.h"
#include "scenes/Scenes.h"
#include "scenes/ShopScene.h"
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

// A player in the aisle sees every slot of a top tray: no price badge stands in front of the
// items, as tall as the tallest product, that the slot will hold.
TEST_F(DressedShopTest, TopTrayItemsAreNotHiddenBehindThePriceBadges) {
    eng::SceneObject* badges = world().find("Shop/PriceBadges");
    ASSERT_NE(badges, nullptr);
    for (eng::SceneObject* badge : badges->children())
        badge->getComponent<physics::BoxCollider>()->setEnabled(true);
    host_->step(app::GameHost::kFixedFrame);
    physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world());
    constexpr float kTallest = 0.34f; // a milk carton with its gable
    for (const char* shelf : {"Soda", "Milk", "Crackerz"}) {
        const std::string slots = std::string("Shop/Shelves/") + shelf + "Shelf/" + shelf + "Tray3/Slots";
        eng::SceneObject* holder = world().find(slots);
        ASSERT_NE(holder, nullptr) << slots;
        for (eng::SceneObject* slot : holder->children()) {
            for (const float up : {0.05f, kTallest * 0.5f, kTallest - 0.02f}) {
                const eng::Vec3 item = slot->position() + eng::Vec3(0.0f, up, 0.0f);
                for (const float eyeX : {-2.8f, -3.5f}) {
                    const eng::Vec3 eye{eyeX, 1.6f, item.z};
                    const auto hit = physics->raycast(eng::Ray{eye, glm::normalize(item - eye)},
                                                      glm::distance(item, eye), physics::kAllLayers);
                    if (hit && hit->object->parent() == badges)
                        ADD_FAILURE() << hit->object->name() << " hides " << slots << "/" << slot->name()
                                      << " at " << up << " m";
                }
            }
        }
    }
}

// The products stand on their bottoms under the turns the game gives them on a tray and on
// the counter: every body mesh's up is the world's up.
TEST_F(DressedShopTest, ProductsStandUprightOnTheTraysAndTheCounter) {
    struct Kind {
        const char* product;
        eng::Vec3 onTray;
        eng::Vec3 onCounter;
    };
    const Kind kinds[] = {{"Shop/Templates/Sodacan", {-90.0f, 0.0f, 180.0f}, {-90.0f, 90.0f, 90.0f}},
                          {"Shop/Templates/Milk", {0.0f, -180.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
                          {"Shop/Templates/Crackerz", {-90.0f, 0.0f, -90.0f}, {-90.0f, 0.0f, -30.0f}}};
    for (const Kind& kind : kinds) {
        eng::SceneObject* product = world().find(kind.product);
        ASSERT_NE(product, nullptr) << kind.product;
        for (const eng::Vec3 turn : {kind.onTray, kind.onCounter}) {
            product->setEulerAngles(turn);
            int looks = 0;
            std::vector<eng::SceneObject*> open{product};
            while (!open.empty()) {
                eng::SceneObject* o = open.back();
                open.pop_back();
                open.insert(open.end(), o->children().begin(), o->children().end());
                // An object's first mesh is its body (later ones may be turned, as a carton's roof).
                const auto* body = o->getComponent<visual::MeshRenderer>();
                if (body == nullptr) continue;
                ++looks;
                EXPECT_GT((o->rotation() * body->rotation * eng::Vec3(0.0f, 1.0f, 0.0f)).y, 0.999f)
                    << kind.product << " lies on its side at " << turn.x << "," << turn.y << "," << turn.z;
            }
            EXPECT_GT(looks, 0) << kind.product;
        }
    }
    // In their boxes too.
    for (const char* box : {"Outside/Boxes/Sodabox", "Outside/Boxes/Sodabox2", "Outside/Boxes/Crackerzbox"}) {
        eng::SceneObject* item = world().find(std::string(box) + "/Item1");
        ASSERT_NE(item, nullptr) << box;
        eng::SceneObject* look = item->getComponent<visual::MeshRenderer>() ? item : item->findChild("Look");
        ASSERT_NE(look, nullptr) << box;
        EXPECT_GT(look->up().y, 0.999f) << box;
    }
}

// A lit tray shows its plate under the items, without an outline ring: the ring is drawn
// over everything and would cross the items already on the tray.
TEST_F(DressedShopTest, ALitTrayIsMarkedByItsPlateAlone) {
    eng::SceneObject* highlight = world().find("Shop/Shelves/SodaShelf/SodaTray2Highlight");
    ASSERT_NE(highlight, nullptr);
    highlight->getComponent<outline::Outline>()->setEnabled(true);
    render::FrameScene scene;
    render::collectScene(world(), scene);
    size_t outlined = 0, shells = 0;
    for (size_t s = 0; s < scene.outlined.size(); ++s) {
        outlined += scene.outlined[s].size();
        shells += scene.shells[s].size();
    }
    EXPECT_GT(outlined, 0u) << "the plate shows while the tray is lit";
    EXPECT_EQ(shells, 0u);
    // The plate lies below the slots the items stand on.
    const auto* plate = highlight->getComponent<visual::MeshRenderer>();
    ASSERT_NE(plate, nullptr);
    const float plateTop = highlight->position().y + plate->offset.y + plate->size.y * 0.5f;
    eng::SceneObject* slots = world().find("Shop/Shelves/SodaShelf/SodaTray2/Slots");
    ASSERT_NE(slots, nullptr);
    EXPECT_LE(plateTop, slots->position().y);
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
