// The stock's way onto the shelves: the boxes waiting outside on their pallet, the shelves'
// trays they are emptied onto with the prompts that go with them, and the trash box the
// emptied boxes go into.
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/TrashDropHandler.h"
#include "game/interaction/MyAutoHide.h"
#include "game/interaction/MyPickorderboxpanel.h"
#include "game/stock/BoxPlacings.h"
#include "game/stock/MyOrderProducts.h"
#include "game/stock/RackHolders.h"
#include "game/stock/WaitingBoxes.h"
#include "platform/engine/SceneObject.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/UseCue.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Raycast.h"
#include "platform/physics/Rigidbody.h"
#include "platform/touch/ActionBinding.h"
#include "platform/touch/ActionHint.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneLayout.h"
#include "scenes/kit/Volumes.h"
#include "scenes/kit/Widgets.h"

#include <array>
#include <string>

namespace scenes {

namespace {

constexpr int kTrayLayer = 8;
// Enough stock for a batch of sales: every customer who walks past a shelf takes two or three.
constexpr int kItemsPerBox = 24;
constexpr int kTraysPerShelf = 3;
constexpr int kSlotsPerTray = 8;
constexpr std::array<float, kTraysPerShelf> kTrayHeights{0.5f, 0.95f, 1.4f};
constexpr eng::Vec3 kTraySize{0.5f, 0.06f, 1.3f}; // depth along x, along the shelf on z
// What aims at a tray: the whole front of its compartment, from the plate up to below the next.
constexpr float kTrayTargetHeight = 0.41f;

constexpr eng::Vec3 kTrashBox{1.0f, 0.0f, 3.2f};
constexpr eng::Vec3 kTrashSize{0.8f, 1.2f, 0.8f};

// The boxes wait on the pavement, left of the door.
constexpr float kBoxSize = 0.5f;
constexpr eng::Vec3 kSodaBox{-1.6f, kBoxSize * 0.5f, -3.2f};
constexpr eng::Vec3 kMilkBox{-2.4f, kBoxSize * 0.5f, -3.2f};
constexpr eng::Vec3 kCrackerzBox{-3.2f, kBoxSize * 0.5f, -3.2f};
constexpr float kBoxMass = 2.0f;
// The pallet the boxes are delivered onto, its top at the pavement's height.
constexpr eng::Vec3 kPallet{-2.4f, -0.05f, -3.2f};
constexpr eng::Vec3 kPalletSize{3.0f, 0.1f, 1.0f};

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
        price.setPosition({layout::kShelfFrontX, kTrayHeights[t] - 0.08f, shelfPosition.z});
        price.setEulerAngles({0.0f, 90.0f, 0.0f});
        addWorldText(price, kind, {.characterSize = 0.06f});
        made.priceTags.emplace_back(price);

        eng::SceneObject& arrow = makeObject(world, name + "Arrow", &shelf);
        arrow.setPosition({layout::kShelfFrontX + 0.2f, kTrayHeights[t] + 0.25f, shelfPosition.z});
        arrow.setEulerAngles({0.0f, 90.0f, 0.0f});
        addWorldText(arrow, "<", {.characterSize = 0.2f, .color = ui::Color::kYellow});
        made.arrows.emplace_back(arrow);
    }
    return made;
}

// The prompt's caption names the key that does the same, for the device in use.
void hintKey(ui::Button& prompt, touch::Action action) {
    eng::SceneObject* caption = prompt.object().findChild(kCaptionName);
    auto* label = caption != nullptr ? caption->getComponent<ui::TextLabel>() : nullptr;
    if (label == nullptr) return;
    auto& hint = prompt.object().addComponent<touch::ActionHint>();
    hint.action = action;
    hint.caption = label;
    hint.text = label->text;
}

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
    carried.onPickedUp.addPersistent<&MySuperMarketGameManager::Place_products_panel>(parts.manager.object());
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
    placing.icecreamPriceObjects = trays.priceTags;
    placing.icecreamArrowIndicators = trays.arrows;
    placing.trayLayerMask = physics::layerBit(kTrayLayer);
    placing.Quest = parts.quest;
    placing.placeSound = audio::AudioClip::make("place_item", 0.3f);
    placing.placeProducts = placePrompt;
    placing.noMorespace = trayFull;
    placing.trashBox = parts.trashBox;
    return placing;
}

} // namespace

void buildShopTrash(ShopSceneContext& context) {
    eng::World& world = context.world;
    eng::SceneObject& trash = makeObject(world, "Trashbox", &context.shop, kTrashBox, "Trashbox");
    ui::WorldText& trashArrow = worldText(world, "TrashIndicator", trash, {0.0f, kTrashSize.y + 0.6f, 0.0f},
                                          "v", {.characterSize = 0.4f, .color = ui::Color::kYellow});
    trashArrow.object().setActive(false);
    trash.addComponent<outline::Outline>().setEnabled(false);
    auto& trashMesh = trash.addComponent<physics::MeshCollider>();
    trashMesh.isTrigger = true;
    setStandingBoxMesh(trashMesh, kTrashSize);
    trashMesh.setEnabled(false); // switched on by an emptied box
    context.trashBox = &trash;
}

void buildShopBoxes(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    eng::SceneObject& canvas = context.canvas;
    const std::array<eng::SceneObject*, kKinds> shelves{&manager.mySodaCanRackHolder->object(),
                                                        &manager.milkRackHolder->object(),
                                                        &manager.myCrackerzRackHolder->object()};
    const std::array<eng::Vec3, kKinds> shelfPositions{layout::kSodaShelf, layout::kMilkShelf,
                                                       layout::kCrackerzShelf};
    const std::array<const char*, kKinds> kinds{"Soda", "Milk", "Crackerz"};
    for (size_t kind = 0; kind < kKinds; ++kind)
        context.trays[kind] = buildTrays(world, kinds[kind], *shelves[kind], shelfPositions[kind]);
    const ShelfTrays& sodaTrays = context.trays[kSoda];
    const ShelfTrays& milkTrays = context.trays[kMilk];
    const ShelfTrays& crackerzTrays = context.trays[kCrackerz];

    // The pick panel, shown while a box is looked at: its button picks the box up.
    auto& pickPanel = panel(world, "PickPanel", canvas,
                            ui::RectLayout::anchored({0.5f, 0.0f}, {220.0f, 80.0f}, {0.0f, 320.0f}), false);
    // Lower on a short screen, clear of the mission panel.
    pickPanel.compactRect = ui::RectLayout::anchored({0.5f, 0.0f}, {220.0f, 80.0f}, {0.0f, 150.0f});
    auto& pick = button(world, "PickUp", pickPanel.object(), "Pick up", ui::RectLayout::fill(8.0f));
    pick.onClick.addPersistent<&fpkit::Carrier::PickUp>(*context.player);
    hintKey(pick, touch::Action::PickUp);
    pick.object().addComponent<touch::ActionBinding>(touch::Action::PickUp);

    // One place prompt per kind, on the same spot: each placement shows its own while one of
    // its trays is aimed at, and a press places from whatever box is held.
    const auto placePrompt = [&](const std::string& name) -> eng::SceneObject& {
        auto& prompt = button(world, name, canvas, "Place",
                              ui::RectLayout::anchored({1.0f, 0.0f}, {160.0f, 80.0f}, {-120.0f, 260.0f}));
        // Lower on a short screen, clear of "Show way".
        prompt.compactRect = ui::RectLayout::anchored({1.0f, 0.0f}, {160.0f, 80.0f}, {-100.0f, 190.0f});
        callManager(prompt, context, eng::operationName<&MySuperMarketGameManager::Place_products_racks>());
        hintKey(prompt, touch::Action::Place);
        prompt.object().addComponent<touch::ActionBinding>(touch::Action::Place);
        prompt.object().setActive(false);
        return prompt.object();
    };
    eng::SceneObject& trayFull = hudMessage(context, "TrayFull", "No more space on this tray", kWarningText,
                                            MyAutoHide::kDefaultHideDelay);

    const BoxParts parts{manager, manager.Quest.get(), pickPanel.object(), *context.trashBox};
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
    MyOrderProducts& order = *context.orders;
    order.Sodabox = sodaBox.object();
    order.Sodabox2 = milkBox.object();
    order.Crackerzbox = crackerzBox.object();
    context.boxes = {&sodaBox.object(), &milkBox.object(), &crackerzBox.object()};
    auto& waitingBoxes = boxes.addComponent<WaitingBoxes>();
    waitingBoxes.orders = &order;
    context.waitingBoxes = &waitingBoxes;
}

} // namespace scenes
