#pragma once

#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/Scenes.h"
#include "scenes/ShopScene.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

namespace scenestest {

// The shop scene as the game builds it, on a fresh store, with physics and input, after its
// first frame (every start step has run).
class ShopSceneFixture : public testsupport::StoreFixture {
protected:
    // Seconds a let-in customer may take to walk the shop and reach the counter.
    static constexpr double kCustomerLimit = 120.0;

    void SetUp() override {
        StoreFixture::SetUp();
        openShop();
    }
    // For a test that writes the store first: its SetUp calls StoreFixture::SetUp only.
    void openShop() {
        world.registerScene(scenes::kShop, scenes::buildShopScene);
        world.loadSceneNow(scenes::kShop);
        world.step(testsupport::kFrame);
        manager = MySuperMarketGameManager::ins;
        ASSERT_NE(manager, nullptr);
    }

    eng::World world;
    physics::PhysicsWorld physics{world};
    input::InputSystem inputs{world};
    MySuperMarketGameManager* manager = nullptr;
};

} // namespace scenestest
