// The restock controls and the messages that answer them, the coin animation's switch-off,
// and the ads. Built last: it reaches the shelves, panels and coins made by other parts.
#include "ads/InterAds.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/interaction/MyAutoHide.h"
#include "game/interaction/autoOffAnimation.h"
#include "game/stock/RackHolders.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/AdsObject.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Widgets.h"

#include <array>

namespace scenes {

namespace {

// Dark enough for the white captions to read at 4.5:1.
const ui::Color kButtonGreen = ui::Color::fromBytes(34, 120, 56);
// Behind the restock bar's heading, so that it reads over any wall or shelf.
const ui::Color kPlate{0.0f, 0.0f, 0.0f, 0.78f};
// A finger's height on a phone's short screen.
constexpr float kCompactRestockHeight = 56.0f;

eng::SceneObject& message(ShopSceneContext& context, const std::string& name, const std::string& text,
                          ui::Color color) {
    return hudMessage(context, name, text, color, MyAutoHide::kDefaultHideDelay);
}

// One button per shelf: brings back one taken item for the kind's cost.
void restockButton(ShopSceneContext& context, eng::SceneObject& bar, const std::string& name,
                   const std::string& caption, eng::SceneObject* holder, eng::OperationName restock, float y,
                   float compactY) {
    if (holder == nullptr) return;
    ui::Button& made =
        button(context.world, name, bar, caption,
               ui::RectLayout::anchored({0.5f, 1.0f}, {200.0f, 48.0f}, {0.0f, y}, {0.5f, 1.0f}),
               {.color = kButtonGreen, .caption = {.fontSize = 20.0f}});
    made.compactRect = ui::RectLayout::anchored({0.5f, 1.0f}, {200.0f, kCompactRestockHeight},
                                                {0.0f, compactY}, {0.5f, 1.0f});
    made.onClick.addPersistent(*holder, restock);
}

} // namespace

void buildShopFeedback(ShopSceneContext& context) {
    MySuperMarketGameManager& manager = context.manager;
    manager.Product_added =
        message(context, "Product_added", "One item is back on the shelf", ui::Color::kGreen);
    manager.Lowcoins = message(context, "Lowcoins", "Not enough coins for that", kWarningText);
    manager.Nomorespace =
        message(context, "Nomorespace", "Nothing is missing on that shelf", ui::Color::kYellow);
    letMessagesReplaceEachOther(context);

    // The restock bar is one of the on-screen controls: it goes with them when the laptop's
    // screen or a panel takes the view. A plate holds the heading above its three buttons.
    eng::SceneObject& bar = makeObject(context.world, "Restock", &controlsLayer(context));
    auto& plate = bar.addComponent<ui::Image>();
    plate.color = kPlate;
    plate.rect = ui::RectLayout::anchored({0.0f, 0.5f}, {216.0f, 214.0f}, {16.0f, 100.0f}, {0.0f, 0.5f});
    // On a short screen it hangs under the coins, with taller buttons, and the stick takes what
    // is left below it.
    plate.compactRect = ui::RectLayout::anchored({0.0f, 1.0f}, {216.0f, kCompactRestockBar.y},
                                                 {kCompactRestockBar.x, -kCompactRestockTop}, {0.0f, 1.0f});
    label(context.world, "Title", bar, "Restock",
          ui::RectLayout::anchored({0.5f, 1.0f}, {200.0f, 30.0f}, {0.0f, -8.0f}, {0.5f, 1.0f}),
          {.fontSize = 20.0f})
        .compactRect = ui::RectLayout::anchored({0.5f, 1.0f}, {200.0f, 26.0f}, {0.0f, -4.0f}, {0.5f, 1.0f});
    const auto holderObject = [](auto& ref) { return ref ? &ref->object() : nullptr; };
    restockButton(context, bar, "RestockSoda", "Soda  $2.11", holderObject(manager.mySodaCanRackHolder),
                  eng::operationName<&MySodaCanRackHolder::ReactivateNextSodacan>(), -42.0f, -34.0f);
    restockButton(context, bar, "RestockMilk", "Milk  $3.11", holderObject(manager.milkRackHolder),
                  eng::operationName<&MilkRackHolder::ReactivateNextSodacan>(), -98.0f, -94.0f);
    restockButton(context, bar, "RestockCrackerz", "Crackerz  $4.11",
                  holderObject(manager.myCrackerzRackHolder),
                  eng::operationName<&MyCrackerzRackHolder::ReactivateNextSodacan>(), -154.0f, -154.0f);

    // Ads: the facade (kept from the menu when it came first), an interstitial when a batch
    // ends, the rectangle banner beside the pause panel.
    buildAds(context.world);
    if (manager.Congrats_panel && manager.Congrats_panel->getComponent<InterAds>() == nullptr)
        manager.Congrats_panel->addComponent<InterAds>();
    if (manager.PausePnl) addRectangleBanner(*manager.PausePnl);

    // The coins spin while a sale is booked, started by the confirmation of the change.
    if (manager.Coins_anim && manager.Coins_anim->getComponent<autoOffAnimation>() == nullptr) {
        addCoinAutoOff(*manager.Coins_anim);
        context.sodaBillConfirm->onClick.addPersistent<&autoOffAnimation::coinActivation>(manager.Coins_anim);
    }
}

} // namespace scenes
