// The laptop's order buttons as the shop opens: the first order usable is the one the laptop's
// mission asks for, soda on a new game and crackers once the milk is on the shelves (a shop
// opened again from the menu after the first batch).
#include "ShopSceneFixture.h"

#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShopOrdersTest : public scenestest::ShopSceneFixture {
protected:
    // Each test writes the store, then opens the shop.
    void SetUp() override { StoreFixture::SetUp(); } // NOLINT(bugprone-parent-virtual-call)
    bool usable(const char* order) {
        eng::SceneObject* object = world.find(std::string("Canvas/Screen_panel/Market_panel/") + order);
        EXPECT_NE(object, nullptr) << order;
        return object != nullptr && object->getComponent<ui::Button>()->interactable;
    }
};

TEST_F(ShopOrdersTest, ANewGameOrdersSodaFirst) {
    openShop();
    EXPECT_TRUE(usable("Order_sodacan"));
    EXPECT_FALSE(usable("Order_milk"));
    EXPECT_FALSE(usable("Order_crackerz"));
}

TEST_F(ShopOrdersTest, WithTheMilkStockedTheCrackersAreNext) {
    store().setString(prefs::kPro, prefs::kSodaBoxEmptied);
    store().setString(prefs::kPro_, prefs::kMilkBoxEmptied);
    store().setInt(prefs::kOrderProducts, 1);
    openShop();
    EXPECT_FALSE(usable("Order_sodacan"));
    EXPECT_FALSE(usable("Order_milk"));
    EXPECT_TRUE(usable("Order_crackerz"));
}

} // namespace
