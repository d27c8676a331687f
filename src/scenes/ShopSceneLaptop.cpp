// The laptop at the back of the shop: its view, the desktop with its one app, and the ordering
// screen with a row per kind of stock.
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/MyOrderProducts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/touch/ActionBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Widgets.h"

#include <array>
#include <string>

namespace scenes {

namespace {

constexpr eng::Vec3 kLaptop{-1.2f, 0.8f, 5.8f};

} // namespace

void buildShopLaptop(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    eng::SceneObject& laptop = makeObject(world, "Laptop", &context.shop, kLaptop);
    addWorldText(laptop, "LAPTOP");
    eng::SceneObject& screenCam = makeHidden(world, "Screen_cam", &laptop);
    screenCam.setLocalPosition({0.0f, 0.4f, -0.6f});
    screenCam.addComponent<eng::Camera>();
    manager.Screen_cam = screenCam;

    auto& screenPanel = panel(world, "Screen_panel", context.canvas, ui::RectLayout::fill(), false);
    screenPanel.color = ui::Color{0.1f, 0.2f, 0.35f, 1.0f};
    screenPanel.coversWholeScreen = true;
    screenPanel.sortOrder = 1; // over the shop's overlay (the welcome's Start button among it)
    manager.Screen_panel = screenPanel.object();
    // The desktop's one app: opens the ordering screen again on a later visit.
    eng::SceneObject& desktop = screenPanel.object();
    auto& marketApp = button(world, "MarketApp", desktop, "Market",
                             ui::RectLayout::anchored({0.0f, 0.5f}, {120.0f, 120.0f}, {90.0f, 0.0f}));
    auto& market =
        // Low on the screen, clear of the mission panel that tells what to order, also when
        // a banner pushes that panel down.
        panel(world, "Market_panel", desktop,
              ui::RectLayout::anchored({0.5f, 0.5f}, {900.0f, 470.0f}, {0.0f, -115.0f}), true);
    // On a short screen it takes the whole width right of the app, under the mission panel.
    market.compactRect = ui::RectLayout{{0.0f, 0.0f}, {1.0f, 0.0f}, {170.0f, 12.0f}, {-16.0f, 232.0f}};
    manager.Market_panel = market.object();
    const eng::ObjectRef marketRef(market.object());
    marketApp.onClick.addListener([marketRef] {
        if (marketRef) marketRef->setActive(true);
    });

    eng::SceneObject& m = market.object();
    auto& order = m.addComponent<MyOrderProducts>();
    // On the view's camera, so that it shows exactly while the view does and, a top-level
    // widget, keeps inside the safe area: the screen behind it reaches under the banners.
    auto& close =
        button(world, "CloseLaptop", screenCam, "Close",
               ui::RectLayout::anchored({1.0f, 1.0f}, {150.0f, 56.0f}, {-20.0f, -20.0f}, {1.0f, 1.0f}));
    close.sortOrder = 3; // over the screen and the mission panel
    close.onClick.addPersistent<&MyOrderProducts::closeLaptop>(m);
    close.object().addComponent<touch::ActionBinding>(touch::Action::Close);
    label(world, "Title", m, "Order stock",
          ui::RectLayout::anchored({0.5f, 1.0f}, {600.0f, 56.0f}, {0.0f, -40.0f}), {32.0f})
        .compactRect = ui::RectLayout::anchored({0.5f, 1.0f}, {600.0f, 40.0f}, {0.0f, -24.0f});
    struct OrderRow {
        const char* kind;
        const char* price;
        const char* order; // the name of its Order button
        eng::OperationName ordering;
        eng::OperationName increment;
        eng::OperationName decrement;
        float x;
        float compactAnchor; // the column's middle on a short screen, a fraction of the panel's width
    };
    const std::array<OrderRow, 3> rows{{
        {"Soda cans", "$2.11", "Order_sodacan", eng::operationName<&MyOrderProducts::Order_sodacan>(),
         eng::operationName<&MyOrderProducts::Can_increment>(),
         eng::operationName<&MyOrderProducts::Can_decrement>(), -300.0f, 1.0f / 6.0f},
        {"Milk", "$3.11", "Order_milk", eng::operationName<&MyOrderProducts::Order_milk>(),
         eng::operationName<&MyOrderProducts::Milk_increment>(),
         eng::operationName<&MyOrderProducts::Milk_decrement>(), 0.0f, 0.5f},
        {"Crackerz", "$4.11", "Order_crackerz", eng::operationName<&MyOrderProducts::Order_crackerz>(),
         eng::operationName<&MyOrderProducts::Crackerz_increment>(),
         eng::operationName<&MyOrderProducts::Crackerz_decrement>(), 300.0f, 5.0f / 6.0f},
    }};
    // On a short screen: the kind and its price on one line, the rows closer together, the
    // buttons a finger's size.
    const auto compact = [](const OrderRow& row, eng::Vec2 size, eng::Vec2 position) {
        return ui::RectLayout::anchored({row.compactAnchor, 1.0f}, size, position);
    };
    std::array<ui::Button*, 3> orderButtons{};
    std::array<ui::TextLabel*, 3> counters{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const OrderRow& row = rows[i];
        const std::string prefix = std::string(row.order) + "Row";
        label(world, prefix + "Kind", m, row.kind,
              ui::RectLayout::anchored({0.5f, 0.5f}, {240.0f, 40.0f}, {row.x, 150.0f}), {26.0f})
            .compactRect = compact(row, {150.0f, 32.0f}, {-45.0f, -66.0f});
        label(world, prefix + "Price", m, row.price,
              ui::RectLayout::anchored({0.5f, 0.5f}, {240.0f, 32.0f}, {row.x, 110.0f}))
            .compactRect = compact(row, {80.0f, 32.0f}, {80.0f, -66.0f});
        auto& minus = button(world, prefix + "Minus", m, "-",
                             ui::RectLayout::anchored({0.5f, 0.5f}, {44.0f, 44.0f}, {row.x - 70.0f, 40.0f}));
        minus.compactRect = compact(row, {56.0f, 56.0f}, {-76.0f, -116.0f});
        minus.onClick.addPersistent(m, row.decrement);
        counters[i] = &label(world, prefix + "Count", m, "1",
                             ui::RectLayout::anchored({0.5f, 0.5f}, {80.0f, 44.0f}, {row.x, 40.0f}), {26.0f});
        counters[i]->compactRect = compact(row, {80.0f, 56.0f}, {0.0f, -116.0f});
        auto& plus = button(world, prefix + "Plus", m, "+",
                            ui::RectLayout::anchored({0.5f, 0.5f}, {44.0f, 44.0f}, {row.x + 70.0f, 40.0f}));
        plus.compactRect = compact(row, {56.0f, 56.0f}, {76.0f, -116.0f});
        plus.onClick.addPersistent(m, row.increment);
        orderButtons[i] = &button(world, row.order, m, "Order",
                                  ui::RectLayout::anchored({0.5f, 0.5f}, {180.0f, 56.0f}, {row.x, -60.0f}));
        orderButtons[i]->compactRect = compact(row, {180.0f, 56.0f}, {0.0f, -180.0f});
        orderButtons[i]->onClick.addPersistent(m, row.ordering);
        manager.All_product_order_btns.emplace_back(orderButtons[i]->object());
    }
    // The orders unlock one at a time: soda first, and in a shop opened again once the milk is on
    // the shelves, the crackers its laptop mission asks for.
    const bool milkStocked = settings::store().getString(prefs::kPro_) == prefs::kMilkBoxEmptied;
    orderButtons[0]->interactable = !milkStocked;
    orderButtons[1]->interactable = false;
    orderButtons[2]->interactable = milkStocked;
    order.Sodacan_order = orderButtons[0];
    order.Milk_order = orderButtons[1];
    order.Crackerz_order = orderButtons[2];
    order.Order_can = counters[0];
    order.Order_milk_ = counters[1];
    order.Order_crackerz_ = counters[2];
    eng::SceneObject& ginger = makeHidden(world, "Order_ginger_", &m); // kept, never shown
    order.Order_ginger_ = &ginger.addComponent<ui::TextLabel>();
    order.Ginger_counter = 1;
    context.orders = &order;
    context.laptop = &laptop;
}

} // namespace scenes
