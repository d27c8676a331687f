// Each kind's price panel, as the shop scene wires it: its plus and minus buttons and its slider
// move that kind's price, which shows on the panel and on that kind's badges only, and is kept.
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"
#include "scenes/ShopScene.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One row per product kind. The badge count varies from row to row, so checks walk the lists
// instead of assuming a fixed number.
struct PriceKindCase {
    const char* name;
    const char* panel;
    std::vector<const char*> badges;
    // The settings key the kind's price is kept under; the test reads it back after each move to
    // prove the value was stored and not just drawn.
    std::string_view key;
    float startPrice; // the kind's cost
};

// The order here fixes the flat order of badgeTexts(): Soda takes indexes 0 to 2, Milk 3 and 4,
// Crackerz 5 to 7.
const std::array<PriceKindCase, 3> kKinds{{
    {"Soda",
     "Canvas/PriceSetting/Soda_setprice_panel",
     {"Shop/PriceBadges/SodaPriceBadge1", "Shop/PriceBadges/SodaPriceBadge2",
      "Shop/PriceBadges/SodaPriceBadge3"},
     prefs::kSodaPriceValue,
     2.11f},
    {"Milk",
     "Canvas/PriceSetting/Milk_setprice_panel",
     {"Shop/PriceBadges/MilkPriceBadge1", "Shop/PriceBadges/MilkPriceBadge2"},
     prefs::kMilkPriceValue,
     3.11f},
    {"Crackerz",
     "Canvas/PriceSetting/Crackerz_setprice_panel",
     {"Shop/PriceBadges/CrackerzPriceBadge1", "Shop/PriceBadges/CrackerzPriceBadge2",
      "Shop/PriceBadges/CrackerzPriceBadge3"},
     prefs::kCrackerzPriceValue,
     4.11f},
}};

class ShopPricesTest : public testsupport::StoreFixture, public ::testing::WithParamInterface<size_t> {
protected:
    // The scene has to be registered before it can be loaded by number, and the one frame
    // afterwards lets the start steps run before a test reads a label.
    void SetUp() override {
        StoreFixture::SetUp();
        world.registerScene(2, scenes::buildShopScene);
        world.loadSceneNow(2);
        world.step(1.0f / 60.0f);
    }
    // Null means either no object at the path or no such component on it, so callers check before
    // use.
    template <class T> T* on(const std::string& path) const {
        eng::SceneObject* object = world.find(path);
        return object != nullptr ? object->getComponent<T>() : nullptr;
    }
    // Every badge's text, kind after kind; empty when a badge is missing.
    std::vector<std::string> badgeTexts() const {
        std::vector<std::string> texts;
        // A missing badge still takes its slot, which keeps later indexes in line with the table.
        for (const PriceKindCase& kind : kKinds)
            for (const char* badge : kind.badges)
                texts.push_back(on<ui::WorldText>(badge) != nullptr ? on<ui::WorldText>(badge)->text : "");
        return texts;
    }
    // The kind's badges show `shown`; every other kind's badge still shows what it did.
    void expectShownOnItsBadgesOnly(const PriceKindCase& kind, const std::string& shown,
                                    const std::vector<std::string>& before) const {
        const std::vector<std::string> now = badgeTexts();
        size_t index = 0;
        for (const PriceKindCase& other : kKinds) {
            for (const char* badge : other.badges) {
                // Kinds are told apart by address, so `kind` must refer into kKinds; a copy would
                // match no row. For Milk, indexes 3 and 4 must equal `shown` and the other six
                // their old text.
                EXPECT_EQ(now[index], &other == &kind ? shown : before[index]) << badge;
                ++index;
            }
        }
    }
    eng::World world;
};

TEST_P(ShopPricesTest, TheKindsControlsMoveItsPriceOnItsPanelAndBadgesOnly) {
    const PriceKindCase& kind = kKinds[GetParam()];
    const std::string panel = kind.panel;
    auto* plus = on<ui::Button>(panel + "/Plus");
    auto* minus = on<ui::Button>(panel + "/Minus");
    auto* slider = on<ui::Slider>(panel + "/PriceSlider");
    auto* price = on<ui::TextLabel>(panel + "/PriceText");
    auto* cost = on<ui::TextLabel>(panel + "/CostText");
    auto* profit = on<ui::TextLabel>(panel + "/ProfitText");
    ASSERT_TRUE(plus && minus && slider && price && cost && profit);
    // Taken once, before any click, so a change to another kind's badge at any later step still
    // shows.
    const std::vector<std::string> before = badgeTexts();
    const std::string start = price->text;
    EXPECT_EQ(start, cost->text); // a kind starts at its cost
    expectShownOnItsBadgesOnly(kind, start, before);

    plus->onClick.invoke();
    // For Soda 2.11 becomes 2.12. The tolerance absorbs float rounding yet is far smaller than one
    // 0.01 step.
    EXPECT_NEAR(settings::store().getFloat(kind.key), kind.startPrice + 0.01f, 1e-4f);
    EXPECT_NE(price->text, start);
    expectShownOnItsBadgesOnly(kind, price->text, before);

    // The first click undoes the plus and the second goes one step below the start, 2.12 to 2.11
    // to 2.10 for Soda, so a price under the cost is accepted.
    minus->onClick.invoke();
    minus->onClick.invoke();
    EXPECT_NEAR(settings::store().getFloat(kind.key), kind.startPrice - 0.01f, 1e-4f);
    expectShownOnItsBadgesOnly(kind, price->text, before);

    slider->setValue(5.0f);
    EXPECT_NEAR(settings::store().getFloat(kind.key), 5.0f, 1e-4f);
    expectShownOnItsBadgesOnly(kind, price->text, before);
    // The cost label must keep its first text while the price moves away from it.
    EXPECT_EQ(cost->text, start);
    EXPECT_NE(profit->text, start);
}

// The parameter is an index, not a copied row, which keeps the address comparison valid; the
// kind's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Kinds, ShopPricesTest, ::testing::Range<size_t>(0, kKinds.size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return kKinds[info.param].name;
                         });

} // namespace
