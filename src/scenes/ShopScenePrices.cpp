// The prices: a panel per kind to set its price, the badges on the shelf fronts that show it
// and open the panel, the price controllers between the two, and the shop sign over the door
// that opens the shop once the prices are set.
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/MySodaPriceSet.h"
#include "game/stock/PriceControllers.h"
#include "platform/engine/SceneObject.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneLayout.h"
#include "scenes/kit/PriceWiring.h"
#include "scenes/kit/Volumes.h"
#include "scenes/kit/Widgets.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

// Above the top tray's items (the tallest, a milk carton, reaches 1.76) and its aiming
// volume (to 1.81), on the shelf's crown.
constexpr float kBadgeHeight = 1.92f;
constexpr eng::Vec3 kBadgeSize{0.4f, 0.2f, 0.05f}; // in the badge's own space
constexpr eng::Vec3 kShopSign{0.0f, 2.4f, -0.05f};

// Which of each kind's own fields holds which of its widgets.
using SodaPrice = MySodaPriceController;
constexpr PriceControllerFields<SodaPrice, 3> kSodaPriceFields{&SodaPrice::priceSlider_,
                                                               &SodaPrice::plusButton_,
                                                               &SodaPrice::minusButton_,
                                                               {&SodaPrice::Sodapricebadge1_price,
                                                                &SodaPrice::Sodapricebadge2_price,
                                                                &SodaPrice::Sodapricebadge3_price}};
constexpr PriceControllerFields<MilkPriceController, 2> kMilkPriceFields{
    &MilkPriceController::priceSlider,
    &MilkPriceController::plusButton,
    &MilkPriceController::minusButton,
    {&MilkPriceController::Milkpricebadge1_price, &MilkPriceController::Milkpricebadge2_price}};
using CrackerzPrice = CrackerzPriceController;
constexpr PriceControllerFields<CrackerzPrice, 3> kCrackerzPriceFields{
    &CrackerzPrice::priceSlider,
    &CrackerzPrice::plusButton,
    &CrackerzPrice::minusButton,
    {&CrackerzPrice::Crackerzpricebadge1_price, &CrackerzPrice::Crackerzpricebadge2_price,
     &CrackerzPrice::Crackerzpricebadge3_price}};

PricePanelWidgets buildPricePanel(eng::World& world, const std::string& name, const std::string& title,
                                  eng::SceneObject& parent, ShopSceneContext& context,
                                  eng::OperationName done) {
    PricePanelWidgets w;
    auto& background =
        panel(world, name, parent, ui::RectLayout::anchored({0.5f, 0.5f}, {560.0f, 360.0f}), false);
    // On a short screen: low, under the mission panel, each caption beside its value, the rows
    // closer together and the controls a finger's size.
    background.compactRect =
        ui::RectLayout::anchored({0.5f, 0.0f}, {600.0f, 220.0f}, {0.0f, 12.0f}, {0.5f, 0.0f});
    w.panel = &background.object();
    eng::SceneObject& p = *w.panel;
    const auto fromTop = [](float anchor, eng::Vec2 size, eng::Vec2 position) {
        return ui::RectLayout::anchored({anchor, 1.0f}, size, position);
    };
    label(world, "Title", p, title, fromTop(0.5f, {520.0f, 48.0f}, {0.0f, -36.0f}), {28.0f}).compactRect =
        fromTop(0.5f, {520.0f, 40.0f}, {0.0f, -24.0f});
    const auto column = [&](const std::string& caption, const std::string& value, float anchor,
                            float compactAnchor) {
        label(world, caption + "Caption", p, caption, fromTop(anchor, {160.0f, 32.0f}, {0.0f, -90.0f}))
            .compactRect = fromTop(compactAnchor, {80.0f, 36.0f}, {-45.0f, -64.0f});
        ui::TextLabel& made =
            label(world, value, p, "", fromTop(anchor, {160.0f, 40.0f}, {0.0f, -126.0f}), {26.0f});
        made.compactRect = fromTop(compactAnchor, {100.0f, 36.0f}, {45.0f, -64.0f});
        return &made;
    };
    w.price = column("Price", "PriceText", 0.25f, 0.2f);
    w.cost = column("Cost", "CostText", 0.5f, 0.5f);
    w.profit = column("Profit", "ProfitText", 0.75f, 0.8f);
    w.minus = &button(world, "Minus", p, "-",
                      ui::RectLayout::anchored({0.5f, 0.5f}, {48.0f, 48.0f}, {-230.0f, -20.0f}));
    w.minus->compactRect = fromTop(0.5f, {56.0f, 56.0f}, {-250.0f, -116.0f});
    w.plus = &button(world, "Plus", p, "+",
                     ui::RectLayout::anchored({0.5f, 0.5f}, {48.0f, 48.0f}, {230.0f, -20.0f}));
    w.plus->compactRect = fromTop(0.5f, {56.0f, 56.0f}, {250.0f, -116.0f});
    eng::SceneObject& sliderObject = makeObject(world, "PriceSlider", &p);
    w.slider = &sliderObject.addComponent<ui::Slider>();
    w.slider->rect = ui::RectLayout::anchored({0.5f, 0.5f}, {380.0f, 32.0f}, {0.0f, -20.0f});
    w.slider->compactRect = fromTop(0.5f, {380.0f, 56.0f}, {0.0f, -116.0f});
    auto& confirm = button(world, "Done", p, "Done",
                           ui::RectLayout::anchored({0.5f, 0.0f}, {160.0f, 52.0f}, {0.0f, 50.0f}));
    confirm.compactRect = ui::RectLayout::anchored({0.5f, 0.0f}, {160.0f, 56.0f}, {0.0f, 40.0f});
    callManager(confirm, context, done);
    return w;
}

// A tappable price badge on the shelf front: its price in world text, the outline the look
// lights, a collider the missions switch on, and the router of its tap.
eng::SceneObject& priceBadge(eng::World& world, const std::string& name, const std::string& tag,
                             eng::SceneObject& parent, eng::Vec3 position,
                             MySuperMarketGameManager& manager) {
    eng::SceneObject& badge = makeObject(world, name, &parent, eng::Vec3(0.0f), tag);
    badge.setPosition(position);
    badge.setEulerAngles({0.0f, 90.0f, 0.0f});
    addWorldText(badge, "", {.characterSize = 0.12f, .color = ui::Color::kYellow});
    badge.addComponent<outline::Outline>().setEnabled(false);
    addBox(badge, kBadgeSize, eng::Vec3(0.0f), false).setEnabled(false);
    badge.addComponent<MySodaPriceSet>().mySuperMarketGameManager = &manager;
    return badge;
}

} // namespace

void buildShopPrices(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    // The controllers sit on an object that is shown from the start, so that the badges show
    // the start price as soon as the shop opens.
    eng::SceneObject& pricing = makeObject(world, "PriceSetting", &context.canvas);
    const PricePanelWidgets sodaPanel =
        buildPricePanel(world, "Soda_setprice_panel", "Soda can price", pricing, context,
                        eng::operationName<&MySuperMarketGameManager::Setsoda_price_done>());
    const PricePanelWidgets milkPanel =
        buildPricePanel(world, "Milk_setprice_panel", "Milk price", pricing, context,
                        eng::operationName<&MySuperMarketGameManager::Setmilk_price_done>());
    const PricePanelWidgets crackerzPanel =
        buildPricePanel(world, "Crackerz_setprice_panel", "Crackerz price", pricing, context,
                        eng::operationName<&MySuperMarketGameManager::Setcrackerz_price_done>());
    manager.Soda_setprice_panel = *sodaPanel.panel;
    manager.Milk_setprice_panel = *milkPanel.panel;
    manager.Crackerz_setprice_panel = *crackerzPanel.panel;

    eng::SceneObject& badges = makeObject(world, "PriceBadges", &context.shop);
    const auto badgeAt = [](eng::Vec3 shelf, float along) {
        return eng::Vec3{layout::kShelfFrontX, kBadgeHeight, shelf.z + along};
    };
    std::vector<eng::SceneObject*> soda;
    for (float along : {-0.4f, 0.0f, 0.4f})
        soda.push_back(&priceBadge(world, "SodaPriceBadge" + std::to_string(soda.size() + 1), "Sodapriceset",
                                   badges, badgeAt(layout::kSodaShelf, along), manager));
    std::vector<eng::SceneObject*> milk;
    for (float along : {-0.25f, 0.25f})
        milk.push_back(&priceBadge(world, "MilkPriceBadge" + std::to_string(milk.size() + 1), "Milkpriceset",
                                   badges, badgeAt(layout::kMilkShelf, along), manager));
    std::vector<eng::SceneObject*> crackerz;
    for (float along : {-0.4f, 0.0f, 0.4f})
        crackerz.push_back(&priceBadge(world, "CrackerzPriceBadge" + std::to_string(crackerz.size() + 1),
                                       "Crackerzpriceset", badges, badgeAt(layout::kCrackerzShelf, along),
                                       manager));
    // Entry 0 is a soda badge and entry 4 a milk badge: the first ones the player is sent to.
    manager.Price_badges = {soda[0], soda[1], soda[2], milk[0], milk[1]};
    manager.CrackerzPrice_badges = {crackerz[0], crackerz[1], crackerz[2]};

    context.sodaPrice = &addPriceController(pricing, sodaPanel, soda, kSodaPriceFields);
    context.milkPrice = &addPriceController(pricing, milkPanel, milk, kMilkPriceFields);
    addPriceController(pricing, crackerzPanel, crackerz, kCrackerzPriceFields);
}

void buildShopSign(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    // Above the door, facing the street (-z); tappable once the prices are set.
    eng::SceneObject& closed =
        makeObject(world, "Shop_closed_badge", &context.shop, kShopSign, "Shopclosedbadge");
    closed.setEulerAngles({0.0f, 180.0f, 0.0f});
    addWorldText(closed, "CLOSED", {.characterSize = 0.3f, .color = ui::Color::kRed});
    closed.addComponent<outline::Outline>().setEnabled(false);
    addBox(closed, {1.2f, 0.5f, 0.1f}, eng::Vec3(0.0f), false).setEnabled(false);
    closed.addComponent<MySodaPriceSet>().mySuperMarketGameManager = &manager;
    manager.Shop_closed_badge = closed;
    eng::SceneObject& open = makeHidden(world, "Shop_open_badge", &context.shop);
    open.setPosition(kShopSign);
    open.setEulerAngles({0.0f, 180.0f, 0.0f});
    addWorldText(open, "OPEN", {.characterSize = 0.3f, .color = ui::Color::kGreen});
    manager.Shop_open_badge = open;
}

} // namespace scenes
