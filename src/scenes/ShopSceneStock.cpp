// Everything the stock missions need: the laptop with its ordering screen, the three boxes
// outside the shop with their placement onto the shelf trays, the trash box, the price panels
// and badges, the shop sign, the mission destinations with the destination indicator, and the
// on-screen controls that drive the missions.
#include "game/flow/IntelligentDistanceCalculator.h"
#include "game/flow/MyCheckPoints.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "game/flow/TrashDropHandler.h"
#include "game/interaction/InteractableHighlight.h"
#include "game/interaction/MyAutoHide.h"
#include "game/interaction/MyPickorderboxpanel.h"
#include "game/stock/BoxPlacings.h"
#include "game/stock/MyOrderProducts.h"
#include "game/stock/MySodaPriceSet.h"
#include "game/stock/PriceControllers.h"
#include "game/stock/ShelfStockHolder.h"
#include "game/stock/WaitingBoxes.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/LookRay.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Raycast.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneLayout.h"
#include "scenes/kit/PriceWiring.h"
#include "scenes/kit/Volumes.h"
#include "scenes/kit/Widgets.h"

#include <array>
#include <string>
#include <vector>

namespace scenes {

namespace {

// --- where things stand (world units; the entrance at the origin, the inside along +z) -------

constexpr int kTrayLayer = 8;
// Enough stock for a batch of sales: every customer who walks past a shelf takes two or three.
constexpr int kItemsPerBox = 24;
constexpr int kTraysPerShelf = 3;
constexpr int kSlotsPerTray = 8;
constexpr std::array<float, kTraysPerShelf> kTrayHeights{0.5f, 0.95f, 1.4f};
constexpr eng::Vec3 kTraySize{0.5f, 0.06f, 1.3f}; // depth along x, along the shelf on z
// What aims at a tray: the whole front of its compartment, from the plate up to below the next.
constexpr float kTrayTargetHeight = 0.41f;
constexpr float kShelfFrontX = -4.15f; // badges stand here, facing the aisle (+x)
// Above the top tray's items (the tallest, a milk carton, reaches 1.76) and its aiming
// volume (to 1.81), on the shelf's crown.
constexpr float kBadgeHeight = 1.92f;
constexpr eng::Vec3 kBadgeSize{0.4f, 0.2f, 0.05f}; // in the badge's own space

constexpr eng::Vec3 kLaptop{-1.2f, 0.8f, 5.8f};
constexpr eng::Vec3 kLaptopDestination{-1.2f, 0.0f, 5.0f};
constexpr eng::Vec3 kCounterDestination{1.2f, 0.0f, 1.8f};
constexpr eng::Vec3 kShopSign{0.0f, 2.4f, -0.05f};
constexpr eng::Vec3 kSignDestination{0.0f, 0.0f, -1.6f};
constexpr eng::Vec3 kTrashBox{1.0f, 0.0f, 3.2f};
constexpr eng::Vec3 kTrashSize{0.8f, 1.2f, 0.8f};
constexpr eng::Vec3 kPlayerRespawn{0.0f, 0.0f, -2.0f};

// The boxes wait on the pavement, left of the door.
constexpr float kBoxSize = 0.5f;
constexpr eng::Vec3 kSodaBox{-1.6f, kBoxSize * 0.5f, -3.2f};
constexpr eng::Vec3 kMilkBox{-2.4f, kBoxSize * 0.5f, -3.2f};
constexpr eng::Vec3 kCrackerzBox{-3.2f, kBoxSize * 0.5f, -3.2f};
constexpr float kBoxMass = 2.0f;
// The pallet the boxes are delivered onto, its top at the pavement's height.
constexpr eng::Vec3 kPallet{-2.4f, -0.05f, -3.2f};
constexpr eng::Vec3 kPalletSize{3.0f, 0.1f, 1.0f};
// Where a carried box hangs: low and ahead in the view, clear of the player's body.
constexpr eng::Vec3 kHoldPoint{0.25f, -0.45f, 0.75f};
constexpr float kCarryReach = 3.0f;

constexpr const char* kManagerClass = "MySuperMarketGameManager";
const ui::Color kMessagePlate{0.0f, 0.0f, 0.0f, 0.85f};
const ui::Color kWarningText = ui::Color::fromBytes(255, 120, 110); // a red that reads on the plate
constexpr const char* kFirstMission = "Welcome to your new supermarket! Press Start to get your first job";

// --- small builders -------------------------------------------------------------------------

void callManager(ui::Button& control, MySuperMarketGameManager& manager, const char* operation) {
    control.onClick.addPersistent(manager.object(), kManagerClass, operation);
}

// --- the shelves' trays -----------------------------------------------------------------------

struct ShelfTrays {
    std::vector<eng::ObjectRef> trays;
    std::vector<eng::ObjectRef> highlights;
    std::vector<eng::ObjectRef> priceObjects;
    std::vector<eng::ObjectRef> arrows;
};

// The trays of one shelf, each with its slots, its highlight, its price tag and an arrow that
// points at it while the shelf waits for stock.
ShelfTrays buildTrays(eng::World& world, const std::string& kind, eng::SceneObject& shelf,
                      eng::Vec3 shelfPosition) {
    ShelfTrays made;
    for (int t = 0; t < kTraysPerShelf; ++t) {
        const std::string name = kind + "Tray" + std::to_string(t + 1);
        const eng::Vec3 position{shelfPosition.x, kTrayHeights[t], shelfPosition.z};
        eng::SceneObject& tray = makeObject(world, name, &shelf);
        tray.setPosition(position);
        tray.setLayer(kTrayLayer);
        addBox(tray, {kTraySize.x, kTrayTargetHeight, kTraySize.z},
               {0.0f, kTrayTargetHeight * 0.5f - kTraySize.y * 0.5f, 0.0f}, false);
        eng::SceneObject& slots = makeObject(world, "Slots", &tray, {0.0f, kTraySize.y * 0.5f, 0.0f});
        for (int s = 0; s < kSlotsPerTray; ++s) {
            const float along = (static_cast<float>(s) + 0.5f) / kSlotsPerTray - 0.5f;
            makeObject(world, "Slot" + std::to_string(s + 1), &slots,
                       {0.0f, 0.0f, along * (kTraySize.z - 0.2f)});
        }
        made.trays.emplace_back(tray);

        eng::SceneObject& highlight = makeObject(world, name + "Highlight", &shelf);
        highlight.setPosition(position);
        highlight.setLayer(physics::kIgnoreRaycastLayer);
        // The plate under the items is the mark: a ring, drawn through everything, would cross
        // the items already standing on the tray.
        auto& mark = highlight.addComponent<outline::Outline>();
        mark.width = 0.0f;
        mark.setEnabled(false);
        addBox(highlight, kTraySize, eng::Vec3(0.0f), true);
        made.highlights.emplace_back(highlight);
        tray.addComponent<fpkit::UseCue>().litWith = highlight;

        eng::SceneObject& price = makeHidden(world, name + "Price", &shelf);
        price.setPosition({kShelfFrontX, kTrayHeights[t] - 0.08f, shelfPosition.z});
        price.setEulerAngles({0.0f, 90.0f, 0.0f});
        auto& tag = price.addComponent<ui::WorldText>();
        tag.text = kind;
        tag.characterSize = 0.06f;
        made.priceObjects.emplace_back(price);

        eng::SceneObject& arrow = makeObject(world, name + "Arrow", &shelf);
        arrow.setPosition({kShelfFrontX + 0.2f, kTrayHeights[t] + 0.25f, shelfPosition.z});
        arrow.setEulerAngles({0.0f, 90.0f, 0.0f});
        auto& sign = arrow.addComponent<ui::WorldText>();
        sign.text = "<";
        sign.characterSize = 0.2f;
        sign.color = ui::Color::kYellow;
        made.arrows.emplace_back(arrow);
    }
    return made;
}

// --- the boxes ------------------------------------------------------------------------------

struct BoxParts {
    MySuperMarketGameManager& manager;
    MyQuestManager* quest;
    eng::SceneObject& pickPanel;
    eng::SceneObject& trashBox;
};

// A box of stock waiting outside: pickable, thrown away by touching the trash box, and
// emptied onto `trays` by its placement behaviour.
template <class Placing>
Placing& buildBox(eng::World& world, const std::string& name, eng::SceneObject& parent, eng::Vec3 position,
                  const ShelfTrays& trays, const BoxParts& parts, eng::SceneObject& placePrompt,
                  eng::SceneObject& trayFull) {
    eng::SceneObject& box = makeHidden(world, name, &parent);
    box.setPosition(position);
    addBox(box, eng::Vec3(kBoxSize), eng::Vec3(0.0f), false);
    // Falls when put down or thrown; held still while carried.
    box.addComponent<physics::Rigidbody>().mass = kBoxMass;
    box.addComponent<outline::Outline>().setEnabled(false);
    auto& carried = box.addComponent<fpkit::Interactable>();
    carried.onPickedUp.addPersistent(parts.manager.object(), kManagerClass, "Place_products_panel");
    box.addComponent<MyPickorderboxpanel>().Pick_product_panel = parts.pickPanel;
    box.addComponent<TrashDropHandler>().mySuperMarketGameManager = &parts.manager;

    auto& placing = box.addComponent<Placing>();
    for (int i = 0; i < kItemsPerBox; ++i) {
        // Packed four by three, two layers deep.
        const float x = (static_cast<float>(i % 4) - 1.5f) * 0.1f;
        const float z = (static_cast<float>((i / 4) % 3) - 1.0f) * 0.12f;
        const float y = 0.05f + static_cast<float>(i / 12) * 0.1f;
        eng::SceneObject& item = makeObject(world, "Item" + std::to_string(i + 1), &box, {x, y, z});
        item.setLocalScale(eng::Vec3(0.5f));
        placing.sodacans.emplace_back(item);
    }
    placing.trays = trays.trays;
    placing.trayColors = trays.highlights;
    placing.icecreamPriceObjects = trays.priceObjects;
    placing.icecreamArrowIndicators = trays.arrows;
    placing.trayLayerMask = physics::layerBit(kTrayLayer);
    placing.Quest = parts.quest;
    placing.placeSound = audio::AudioClip::make("place_item", 0.3f);
    placing.placeProducts = placePrompt;
    placing.noMorespace = trayFull;
    placing.trashBox = parts.trashBox;
    return placing;
}

// --- the price panels -----------------------------------------------------------------------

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
                                  eng::SceneObject& parent, MySuperMarketGameManager& manager,
                                  const char* done) {
    PricePanelWidgets w;
    auto& background =
        panel(world, name, parent, ui::RectLayout::anchored({0.5f, 0.5f}, {560.0f, 360.0f}), false);
    w.panel = &background.object();
    eng::SceneObject& p = *w.panel;
    label(world, "Title", p, title, ui::RectLayout::anchored({0.5f, 1.0f}, {520.0f, 48.0f}, {0.0f, -36.0f}),
          {28.0f});
    label(world, "PriceCaption", p, "Price",
          ui::RectLayout::anchored({0.25f, 1.0f}, {160.0f, 32.0f}, {0.0f, -90.0f}));
    label(world, "CostCaption", p, "Cost",
          ui::RectLayout::anchored({0.5f, 1.0f}, {160.0f, 32.0f}, {0.0f, -90.0f}));
    label(world, "ProfitCaption", p, "Profit",
          ui::RectLayout::anchored({0.75f, 1.0f}, {160.0f, 32.0f}, {0.0f, -90.0f}));
    w.price = &label(world, "PriceText", p, "",
                     ui::RectLayout::anchored({0.25f, 1.0f}, {160.0f, 40.0f}, {0.0f, -126.0f}), {26.0f});
    w.cost = &label(world, "CostText", p, "",
                    ui::RectLayout::anchored({0.5f, 1.0f}, {160.0f, 40.0f}, {0.0f, -126.0f}), {26.0f});
    w.profit = &label(world, "ProfitText", p, "",
                      ui::RectLayout::anchored({0.75f, 1.0f}, {160.0f, 40.0f}, {0.0f, -126.0f}), {26.0f});
    w.minus = &button(world, "Minus", p, "-",
                      ui::RectLayout::anchored({0.5f, 0.5f}, {48.0f, 48.0f}, {-230.0f, -20.0f}));
    w.plus = &button(world, "Plus", p, "+",
                     ui::RectLayout::anchored({0.5f, 0.5f}, {48.0f, 48.0f}, {230.0f, -20.0f}));
    eng::SceneObject& sliderObject = makeObject(world, "PriceSlider", &p);
    w.slider = &sliderObject.addComponent<ui::Slider>();
    w.slider->rect = ui::RectLayout::anchored({0.5f, 0.5f}, {380.0f, 32.0f}, {0.0f, -20.0f});
    auto& confirm = button(world, "Done", p, "Done",
                           ui::RectLayout::anchored({0.5f, 0.0f}, {160.0f, 52.0f}, {0.0f, 50.0f}));
    callManager(confirm, manager, done);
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
    auto& text = badge.addComponent<ui::WorldText>();
    text.characterSize = 0.12f;
    text.color = ui::Color::kYellow;
    badge.addComponent<outline::Outline>().setEnabled(false);
    addBox(badge, kBadgeSize, eng::Vec3(0.0f), false).setEnabled(false);
    badge.addComponent<MySodaPriceSet>().mySuperMarketGameManager = &manager;
    return badge;
}

} // namespace

void buildShopStock(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    eng::SceneObject& canvas = context.canvas;
    MyQuestManager* quest = manager.Quest ? manager.Quest.get() : world.findComponent<MyQuestManager>();

    // --- the player's hands -----------------------------------------------------------------
    eng::SceneObject& holdPoint = makeObject(world, "HoldPoint", context.playerCamera, kHoldPoint);
    holdPoint.setSiblingIndex(0); // the carried box is the first child of the camera's first child
    auto& carrier = context.player->addComponent<fpkit::Carrier>();
    carrier.reach = kCarryReach;
    carrier.holdPoint = holdPoint;
    carrier.onHighlight = onInteractableHighlighted;
    carrier.onRemoveHighlight = onInteractableUnhighlighted;
    if (!manager.Player_respawn_pos)
        manager.Player_respawn_pos =
            makeObject(world, "Player_respawn_pos", &context.outside, kPlayerRespawn);

    // --- destinations ---------------------------------------------------------------------------
    eng::SceneObject& destinations = makeObject(world, "Destinations", &context.shop);
    MyCheckPoints& laptopCheckpoint =
        checkpoint(world, "Screen_destination", destinations, kLaptopDestination, true);
    laptopCheckpoint.screen = true;
    manager.Screen_destination = laptopCheckpoint.object();
    MyCheckPoints& counterCheckpoint =
        checkpoint(world, "Counter_destination", destinations, kCounterDestination, false);
    counterCheckpoint.coustomers_active = true;
    manager.Counter_destination = counterCheckpoint.object();
    manager.Shopbadge_destination =
        checkpoint(world, "Shopbadge_destination", context.outside, kSignDestination, false).object();
    const eng::Vec3 aisle{layout::kAisleX + 0.5f, 0.0f, 0.0f};
    manager.Cans_destination =
        checkpoint(world, "Cans_destination", destinations, {aisle.x, 0.0f, layout::kSodaShelf.z}, false)
            .object();
    manager.Milks_destination =
        checkpoint(world, "Milks_destination", destinations, {aisle.x, 0.0f, layout::kMilkShelf.z}, false)
            .object();
    manager.Crackerz_destination = checkpoint(world, "Crackerz_destination", destinations,
                                              {aisle.x, 0.0f, layout::kCrackerzShelf.z}, false)
                                       .object();

    // --- the laptop and its view ------------------------------------------------------------
    eng::SceneObject& laptop = makeObject(world, "Laptop", &context.shop, kLaptop);
    auto& laptopLabel = laptop.addComponent<ui::WorldText>();
    laptopLabel.text = "LAPTOP";
    laptopLabel.characterSize = 0.1f;
    eng::SceneObject& screenCam = makeHidden(world, "Screen_cam", &laptop);
    screenCam.setLocalPosition({0.0f, 0.4f, -0.6f});
    screenCam.addComponent<eng::Camera>();
    manager.Screen_cam = screenCam;

    auto& screenPanel = panel(world, "Screen_panel", canvas, ui::RectLayout::fill(), false);
    screenPanel.color = ui::Color{0.1f, 0.2f, 0.35f, 1.0f};
    screenPanel.coversWholeScreen = true;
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
    manager.Market_panel = market.object();
    const eng::ObjectRef marketRef(market.object());
    marketApp.onClick.addListener([marketRef] {
        if (marketRef) marketRef->setActive(true);
    });

    eng::SceneObject& m = market.object();
    auto& order = m.addComponent<MyOrderProducts>();
    label(world, "Title", m, "Order stock",
          ui::RectLayout::anchored({0.5f, 1.0f}, {600.0f, 56.0f}, {0.0f, -40.0f}), {32.0f});
    struct OrderRow {
        const char* kind;
        const char* price;
        const char* order;
        const char* increment;
        const char* decrement;
        float x;
    };
    const std::array<OrderRow, 3> rows{{
        {"Soda cans", "$2.11", "Order_sodacan", "Can_increment", "Can_decrement", -300.0f},
        {"Milk", "$3.11", "Order_milk", "Milk_increment", "Milk_decrement", 0.0f},
        {"Crackerz", "$4.11", "Order_crackerz", "Crackerz_increment", "Crackerz_decrement", 300.0f},
    }};
    std::array<ui::Button*, 3> orderButtons{};
    std::array<ui::TextLabel*, 3> counters{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const OrderRow& row = rows[i];
        const std::string prefix = std::string(row.order) + "Row";
        label(world, prefix + "Kind", m, row.kind,
              ui::RectLayout::anchored({0.5f, 0.5f}, {240.0f, 40.0f}, {row.x, 150.0f}), {26.0f});
        label(world, prefix + "Price", m, row.price,
              ui::RectLayout::anchored({0.5f, 0.5f}, {240.0f, 32.0f}, {row.x, 110.0f}));
        auto& minus = button(world, prefix + "Minus", m, "-",
                             ui::RectLayout::anchored({0.5f, 0.5f}, {44.0f, 44.0f}, {row.x - 70.0f, 40.0f}));
        minus.onClick.addPersistent(m, "MyOrderProducts", row.decrement);
        counters[i] = &label(world, prefix + "Count", m, "1",
                             ui::RectLayout::anchored({0.5f, 0.5f}, {80.0f, 44.0f}, {row.x, 40.0f}), {26.0f});
        auto& plus = button(world, prefix + "Plus", m, "+",
                            ui::RectLayout::anchored({0.5f, 0.5f}, {44.0f, 44.0f}, {row.x + 70.0f, 40.0f}));
        plus.onClick.addPersistent(m, "MyOrderProducts", row.increment);
        orderButtons[i] = &button(world, row.order, m, "Order",
                                  ui::RectLayout::anchored({0.5f, 0.5f}, {180.0f, 56.0f}, {row.x, -60.0f}));
        orderButtons[i]->onClick.addPersistent(m, "MyOrderProducts", row.order);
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

    // --- the trash box ----------------------------------------------------------------------
    eng::SceneObject& trash = makeObject(world, "Trashbox", &context.shop, kTrashBox, "Trashbox");
    eng::SceneObject& trashIndicator = makeHidden(world, "TrashIndicator", &trash);
    trashIndicator.setLocalPosition({0.0f, kTrashSize.y + 0.6f, 0.0f});
    auto& trashArrow = trashIndicator.addComponent<ui::WorldText>();
    trashArrow.text = "v";
    trashArrow.characterSize = 0.4f;
    trashArrow.color = ui::Color::kYellow;
    trash.addComponent<outline::Outline>().setEnabled(false);
    auto& trashMesh = trash.addComponent<physics::MeshCollider>();
    trashMesh.isTrigger = true;
    setStandingBoxMesh(trashMesh, kTrashSize);
    trashMesh.setEnabled(false); // switched on by an emptied box

    // --- the trays and the boxes ------------------------------------------------------------
    const auto shelfOf = [&](eng::SceneObject* holderObject, const char* name,
                             eng::Vec3 at) -> eng::SceneObject& {
        return holderObject != nullptr ? *holderObject : makeObject(world, name, &context.shop, at);
    };
    eng::SceneObject& sodaShelf =
        shelfOf(manager.mySodaCanRackHolder ? &manager.mySodaCanRackHolder->object() : nullptr, "SodaShelf",
                layout::kSodaShelf);
    eng::SceneObject& milkShelf =
        shelfOf(manager.milkRackHolder ? &manager.milkRackHolder->object() : nullptr, "MilkShelf",
                layout::kMilkShelf);
    eng::SceneObject& crackerzShelf =
        shelfOf(manager.myCrackerzRackHolder ? &manager.myCrackerzRackHolder->object() : nullptr,
                "CrackerzShelf", layout::kCrackerzShelf);
    const ShelfTrays sodaTrays = buildTrays(world, "Soda", sodaShelf, layout::kSodaShelf);
    const ShelfTrays milkTrays = buildTrays(world, "Milk", milkShelf, layout::kMilkShelf);
    const ShelfTrays crackerzTrays = buildTrays(world, "Crackerz", crackerzShelf, layout::kCrackerzShelf);

    // The pick panel, shown while a box is looked at: its button picks the box up.
    auto& pickPanel = panel(world, "PickPanel", canvas,
                            ui::RectLayout::anchored({0.5f, 0.0f}, {220.0f, 80.0f}, {0.0f, 320.0f}), false);
    auto& pick = button(world, "PickUp", pickPanel.object(), "Pick up", ui::RectLayout::fill(8.0f));
    pick.onClick.addPersistent(*context.player, "Carrier", "PickUp");

    // One place prompt per kind, on the same spot: each placement shows its own while one of
    // its trays is aimed at, and a press places from whatever box is held.
    const auto placePrompt = [&](const std::string& name) -> eng::SceneObject& {
        auto& prompt = button(world, name, canvas, "Place",
                              ui::RectLayout::anchored({1.0f, 0.0f}, {160.0f, 80.0f}, {-120.0f, 260.0f}));
        callManager(prompt, manager, "Place_products_racks");
        prompt.object().setActive(false);
        return prompt.object();
    };
    eng::SceneObject& trayFull = makeHidden(world, "TrayFull", &canvas);
    const ui::RectLayout trayFullRect =
        ui::RectLayout::anchored({0.5f, 0.5f}, {420.0f, 48.0f}, {0.0f, 120.0f});
    // A plate of its own: the shelf behind it may be any colour.
    auto& trayFullPlate = trayFull.addComponent<ui::Image>();
    trayFullPlate.rect = trayFullRect;
    trayFullPlate.color = kMessagePlate;
    addLabel(trayFull, "No more space on this tray", trayFullRect,
             {.fontSize = 26.0f, .color = kWarningText});
    addAutoHide(trayFull);

    const BoxParts parts{manager, quest, pickPanel.object(), trash};
    eng::SceneObject& boxes = makeObject(world, "Boxes", &context.outside);
    eng::SceneObject& pallet = makeObject(world, "Pallet", &context.outside, kPallet);
    addBox(pallet, kPalletSize, eng::Vec3(0.0f), false);
    auto& sodaBox = buildBox<MySodaCanPlacing>(world, "Sodabox", boxes, kSodaBox, sodaTrays, parts,
                                               placePrompt("PlaceSoda"), trayFull);
    sodaBox.mySodaCanRackHolder = manager.mySodaCanRackHolder;
    auto& milkBox = buildBox<MilkboxPlacing>(world, "Sodabox2", boxes, kMilkBox, milkTrays, parts,
                                             placePrompt("PlaceMilk"), trayFull);
    milkBox.milkRackHolder = manager.milkRackHolder;
    auto& crackerzBox =
        buildBox<MyCrackerzboxPlacing>(world, "Crackerzbox", boxes, kCrackerzBox, crackerzTrays, parts,
                                       placePrompt("PlaceCrackerz"), trayFull);
    crackerzBox.myCrackerzRackHolder = manager.myCrackerzRackHolder;
    order.Sodabox = sodaBox.object();
    order.Sodabox2 = milkBox.object();
    order.Crackerzbox = crackerzBox.object();
    auto& waitingBoxes = boxes.addComponent<WaitingBoxes>();
    waitingBoxes.orders = &order;

    // --- prices: panels, controllers, badges ------------------------------------------------
    // The controllers sit on an object that is shown from the start, so that the badges show
    // the start price as soon as the shop opens.
    eng::SceneObject& pricing = makeObject(world, "PriceSetting", &canvas);
    const PricePanelWidgets sodaPanel = buildPricePanel(world, "Soda_setprice_panel", "Soda can price",
                                                        pricing, manager, "Setsoda_price_done");
    const PricePanelWidgets milkPanel =
        buildPricePanel(world, "Milk_setprice_panel", "Milk price", pricing, manager, "Setmilk_price_done");
    const PricePanelWidgets crackerzPanel = buildPricePanel(
        world, "Crackerz_setprice_panel", "Crackerz price", pricing, manager, "Setcrackerz_price_done");
    manager.Soda_setprice_panel = *sodaPanel.panel;
    manager.Milk_setprice_panel = *milkPanel.panel;
    manager.Crackerz_setprice_panel = *crackerzPanel.panel;

    eng::SceneObject& badges = makeObject(world, "PriceBadges", &context.shop);
    const auto badgeAt = [](eng::Vec3 shelf, float along) {
        return eng::Vec3{kShelfFrontX, kBadgeHeight, shelf.z + along};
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

    addPriceController(pricing, sodaPanel, soda, kSodaPriceFields);
    addPriceController(pricing, milkPanel, milk, kMilkPriceFields);
    addPriceController(pricing, crackerzPanel, crackerz, kCrackerzPriceFields);

    // --- the shop sign ------------------------------------------------------------------------
    // Above the door, facing the street (-z); tappable once the prices are set.
    eng::SceneObject& closed =
        makeObject(world, "Shop_closed_badge", &context.shop, kShopSign, "Shopclosedbadge");
    closed.setEulerAngles({0.0f, 180.0f, 0.0f});
    auto& closedText = closed.addComponent<ui::WorldText>();
    closedText.text = "CLOSED";
    closedText.characterSize = 0.3f;
    closedText.color = ui::Color::kRed;
    closed.addComponent<outline::Outline>().setEnabled(false);
    addBox(closed, {1.2f, 0.5f, 0.1f}, eng::Vec3(0.0f), false).setEnabled(false);
    closed.addComponent<MySodaPriceSet>().mySuperMarketGameManager = &manager;
    manager.Shop_closed_badge = closed;
    eng::SceneObject& open = makeHidden(world, "Shop_open_badge", &context.shop);
    open.setPosition(kShopSign);
    open.setEulerAngles({0.0f, 180.0f, 0.0f});
    auto& openText = open.addComponent<ui::WorldText>();
    openText.text = "OPEN";
    openText.characterSize = 0.3f;
    openText.color = ui::Color::kGreen;
    manager.Shop_open_badge = open;

    // --- the destination indicator ----------------------------------------------------------
    eng::SceneObject& indicatorObject = makeHidden(world, "DestinationIndicator", &canvas);
    auto& indicator = indicatorObject.addComponent<IntelligentDistanceCalculator>();
    eng::SceneObject& arrow = makeObject(world, "Arrow", &indicatorObject);
    auto& arrowImage = arrow.addComponent<ui::Image>();
    arrowImage.sprite = "arrow";
    arrowImage.color = kDestinationColor;
    arrowImage.rect = ui::RectLayout::anchored({0.5f, 1.0f}, {72.0f, 72.0f}, {0.0f, -200.0f});
    indicator.arrow2D_Object = arrow;
    indicator.arrowImage = &arrowImage;
    indicator.distanceWithArrow_Text =
        &label(world, "ArrowDistance", indicatorObject, "",
               ui::RectLayout::anchored({0.5f, 1.0f}, {120.0f, 32.0f}, {0.0f, -256.0f}));
    eng::SceneObject& markerObject = makeHidden(world, "Marker", &indicatorObject);
    auto& markerImage = markerObject.addComponent<ui::Image>();
    markerImage.sprite = "destination";
    markerImage.color = kDestinationColor;
    markerImage.rect = ui::RectLayout::anchored({0.5f, 0.5f}, {48.0f, 48.0f});
    indicator.destinatonImage = &markerImage;
    indicator.distanceOnDestination_Text =
        &label(world, "MarkerDistance", markerObject, "",
               ui::RectLayout::anchored({0.5f, 1.0f}, {120.0f, 28.0f}, {0.0f, 16.0f}));
    manager.IDC = &indicator;

    // --- the mission controls -----------------------------------------------------------------
    auto& start = button(world, "StartMission", canvas, "Start",
                         ui::RectLayout::anchored({0.5f, 0.5f}, {220.0f, 72.0f}, {0.0f, -40.0f}));
    callManager(start, manager, "Update_mission");
    callManager(start, manager, "Destination");
    waitingBoxes.startButton = start.object();
    const eng::ObjectRef startRef(start.object());
    start.onClick.addListener([startRef] {
        if (startRef) startRef->setActive(false); // the first job is handed out once
    });
    auto& way =
        button(world, "ShowTheWay", controlsLayer(context), "Show way",
               ui::RectLayout::anchored({1.0f, 1.0f}, {150.0f, 56.0f}, {-20.0f, -96.0f}, {1.0f, 1.0f}));
    callManager(way, manager, "Destination");

    auto& congrats = panel(world, "Congrats_panel", canvas,
                           ui::RectLayout::anchored({0.5f, 0.5f}, {560.0f, 300.0f}), false);
    congrats.sortOrder = 10;
    label(world, "Title", congrats.object(), "Congratulations!",
          ui::RectLayout::anchored({0.5f, 1.0f}, {520.0f, 64.0f}, {0.0f, -70.0f}), {36.0f});
    auto& next = button(world, "Continue", congrats.object(), "Continue",
                        ui::RectLayout::anchored({0.5f, 0.0f}, {200.0f, 60.0f}, {0.0f, 60.0f}));
    callManager(next, manager, "Restart");
    manager.Congrats_panel = congrats.object();

    // --- the first mission: welcome, then the laptop ------------------------------------------
    // Built after the mission holder, so this first text and target are the scene's.
    if (quest != nullptr) {
        quest->quest_ = kFirstMission;
        quest->currentQuestPosition = manager.Screen_destination;
    }
}

} // namespace scenes
