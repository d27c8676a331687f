// What the shop looks like. The other parts of the scene make the objects the game needs;
// this one gives them (and the building around them) their meshes and colours.
#include "scenes/ShopSceneContext.h"

#include "frontend/GameRegistrations.h"
#include "game/customers/MyCustomersController.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/ShelfPlacement.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/outline/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Raycast.h"
#include "platform/visual/Lighting.h"
#include "scenes/ArtKit.h"
#include "scenes/ShopBuilding.h"
#include "scenes/ShopSceneLayout.h"

#include <algorithm>
#include <array>
#include <string>

namespace scenes {

namespace {

namespace pal = art::palette;
using art::mesh;
using art::standing;
using visual::Shape;

// The shelves' frames stand around the trays the stock part made; their bodies block walking
// but not the looks and taps that aim at the trays.
void shelfFrame(eng::World& world, eng::SceneObject& root, const char* name, eng::Vec3 at, ui::Color accent,
                bool fridge) {
    eng::SceneObject& frame = world.createObject(name, &root);
    frame.setLocalPosition(at);
    frame.setLayer(physics::kIgnoreRaycastLayer);
    auto& body = frame.addComponent<physics::BoxCollider>();
    body.size = {0.6f, 1.9f, 1.5f};
    body.center = {-0.05f, 0.95f, 0.0f};
    const ui::Color side = fridge ? pal::kWhite : pal::kWood;
    standing(frame, Shape::Box, {0.62f, 0.4f, 1.52f}, accent, {-0.05f, 0.0f, 0.0f}, 0.5f); // plinth
    standing(frame, Shape::Box, {0.06f, 1.9f, 1.52f}, side, {-0.33f, 0.0f, 0.0f});         // back
    standing(frame, Shape::Box, {0.62f, 1.9f, 0.05f}, side, {-0.05f, 0.0f, -0.76f});       // sides
    standing(frame, Shape::Box, {0.62f, 1.9f, 0.05f}, side, {-0.05f, 0.0f, 0.76f});
    standing(frame, Shape::Box, {0.66f, 0.12f, 1.56f}, accent, {-0.05f, 1.9f, 0.0f}, 0.5f); // crown
    standing(frame, Shape::Box, {0.56f, 0.03f, 1.5f}, side,
             {-0.05f, 1.8f, 0.0f}); // over the top tray's items
    if (fridge) {
        // A milk fridge: a cool glow inside and a glass front.
        auto& glow = standing(frame, Shape::Box, {0.02f, 1.45f, 1.4f}, ui::Color{0.85f, 0.93f, 1.0f, 1},
                              {-0.29f, 0.42f, 0.0f});
        glow.emission = 0.6f;
        auto& door =
            standing(frame, Shape::Box, {0.03f, 1.5f, 1.48f}, pal::kGlass, {0.26f, 0.4f, 0.0f}, 0.05f);
        door.castShadows = false;
        standing(frame, Shape::Box, {0.04f, 0.8f, 0.04f}, pal::kMetal, {0.29f, 0.8f, 0.6f}, 0.2f); // handle
    }
}

void trays(const ShelfTrays& shelf, ui::Color color) {
    for (size_t t = 0; t < shelf.trays.size(); ++t) {
        mesh(*shelf.trays[t], Shape::Box, {0.52f, 0.04f, 1.42f}, color, {}, 0.4f);
        auto& plate =
            mesh(*shelf.highlights[t], Shape::Box, {0.5f, 0.008f, 1.3f}, pal::kYellow, {0.0f, 0.025f, 0.0f});
        plate.onlyWhenOutlined = true;
        plate.emission = 0.5f;
        art::textBoard(*shelf.priceTags[t], {0.3f, 0.08f, 0.01f}, pal::kWhite, 0.004f);
    }
}

// The game turns cans and cracker packs onto the trays with their up along their own +z, and
// milk cartons with their up along +y (the turns it gives them, -90 about x for the first two);
// each look stands upright under its kind's turn. `inBox` items stand in their box too.
void productLook(eng::World& world, eng::SceneObject& item, size_t kind, bool inBox) {
    if (kind == kMilk) {
        art::milkCarton(item);
        return;
    }
    eng::SceneObject& look = world.createObject("Look", &item);
    look.setLocalEulerAngles({90.0f, 0.0f, 0.0f}); // the look's up along the item's +z
    if (kind == kSoda) art::sodaCan(look);
    if (kind == kCrackerz) art::crackerPack(look);
    if (inBox) item.setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
}

// A counter copy's look, parts on the copy itself so that they can be fitted to its box.
void counterCopyLook(eng::SceneObject& item, size_t kind) {
    if (kind == kSoda) art::sodaCan(item);
    if (kind == kMilk) art::milkCarton(item);
    if (kind == kCrackerz) art::crackerPack(item);
}

void boxes(ShopSceneContext& context) {
    const std::array<ui::Color, kKinds> bands{pal::kSodaRed, pal::kMilkBlue, pal::kCrackerOrange};
    for (size_t kind = 0; kind < kKinds; ++kind) {
        eng::SceneObject& box = *context.boxes[kind];
        art::cardboardBox(box, 0.5f, bands[kind]);
        // The stock inside: the items that will stand on the trays.
        for (const eng::ObjectRef& item : box.getComponent<ShelfPlacement>()->sodacans)
            productLook(context.world, *item, kind, true);
    }
    MySuperMarketGameManager& manager = context.manager;
    const std::array<eng::SceneObject*, kKinds> templates{
        manager.sodacanTemplate.get(), manager.milkTemplate.get(), manager.crackerzTemplate.get()};
    for (size_t kind = 0; kind < kKinds; ++kind) {
        counterCopyLook(*templates[kind], kind);
        // Cans and packs are turned onto the counter with their up along their +z, cartons
        // along +y; the look fills the box less its margin.
        art::fitToCollider(*templates[kind], kind != kMilk, layout::kCounterCopyMargin);
    }
}

void counter(MySuperMarketGameManager& manager) {
    eng::SceneObject& desk = *manager.Shop_counter;
    const eng::Vec3 size = layout::kCounterSize;
    standing(desk, Shape::RoundedBox, {size.x, size.y - 0.06f, size.z}, pal::kSodaRed, {}, 0.5f);
    standing(desk, Shape::Box, {size.x + 0.1f, 0.06f, size.z + 0.1f}, pal::kCream,
             {0.0f, size.y - 0.06f, 0.0f}, 0.3f);
    standing(desk, Shape::Box, {size.x * 0.8f, 0.06f, size.z * 0.9f}, pal::kWhite, {0.0f, 0.15f, 0.0f});
    // The register at the player's side, its screen towards the customers, and the scanner.
    standing(desk, Shape::RoundedBox, {0.35f, 0.12f, 0.3f}, pal::kDark, {-0.2f, size.y, 0.7f}, 0.4f);
    auto& screen = mesh(desk, Shape::Box, {0.3f, 0.2f, 0.03f}, ui::Color{0.15f, 0.4f, 0.3f, 1},
                        {-0.2f, size.y + 0.26f, 0.7f});
    screen.rotation = eng::quatFromEuler({0.0f, 90.0f, 0.0f});
    screen.emission = 0.7f;
    standing(desk, Shape::Box, {0.25f, 0.02f, 0.3f}, pal::kDark, {0.1f, size.y, 0.0f}, 0.2f);
    auto& glass = standing(desk, Shape::Box, {0.2f, 0.005f, 0.22f}, ui::Color{0.9f, 0.2f, 0.2f, 1},
                           {0.1f, size.y + 0.02f, 0.0f});
    glass.emission = 0.8f;
    eng::SceneObject& bag = *manager.Counter_bag;
    standing(bag, Shape::Box, {0.32f, 0.36f, 0.2f}, ui::Color{0.86f, 0.74f, 0.55f, 1});
    standing(bag, Shape::Box, {0.34f, 0.04f, 0.22f}, ui::Color{0.7f, 0.55f, 0.35f, 1}, {0.0f, 0.32f, 0.0f});
}

void customers(MySuperMarketGameManager& manager) {
    int look = 0;
    for (const eng::ObjectRef& person : manager.Customers) {
        art::customerFigure(*person, look++);
        const auto& controller = *person->getComponent<MyCustomersController>();
        eng::SceneObject& bag = *controller.Shopping_bag;
        standing(bag, Shape::Box, {0.22f, 0.26f, 0.12f}, ui::Color{0.95f, 0.95f, 0.9f, 1},
                 {0.0f, -0.3f, 0.0f});
        standing(bag, Shape::Box, {0.23f, 0.06f, 0.125f}, pal::kSodaRed, {0.0f, -0.16f, 0.0f});
        eng::SceneObject& cash = *controller.Cash;
        mesh(cash, Shape::Box, {0.16f, 0.012f, 0.08f}, ui::Color{0.45f, 0.78f, 0.45f, 1});
        mesh(cash, Shape::Box, {0.05f, 0.014f, 0.05f}, ui::Color{0.25f, 0.55f, 0.3f, 1});
    }
}

void laptop(eng::World& world, eng::SceneObject& root, eng::SceneObject& machine) {
    const eng::Vec3 at = machine.position();
    eng::SceneObject& desk =
        art::solid(world, "Desk", &root, {at.x, 0.37f, at.z + 0.1f}, {1.4f, 0.74f, 0.7f}, pal::kWood);
    desk.getComponent<visual::MeshRenderer>()->size = {1.4f, 0.05f, 0.7f};
    desk.getComponent<visual::MeshRenderer>()->offset = {0.0f, 0.35f, 0.0f};
    for (float x : {-0.62f, 0.62f})
        for (float z : {-0.28f, 0.28f})
            mesh(desk, Shape::Box, {0.05f, 0.72f, 0.05f}, pal::kDarkWood, {x, -0.02f, z});
    standing(machine, Shape::RoundedBox, {0.42f, 0.025f, 0.3f}, pal::kMetal, {0.0f, -0.05f, 0.0f}, 0.3f);
    auto& lid =
        mesh(machine, Shape::RoundedBox, {0.42f, 0.28f, 0.02f}, pal::kMetal, {0.0f, 0.09f, 0.16f}, 0.3f);
    lid.rotation = eng::quatFromEuler({-12.0f, 0.0f, 0.0f});
    auto& screen = mesh(machine, Shape::Box, {0.38f, 0.24f, 0.005f}, ui::Color{0.3f, 0.55f, 0.95f, 1},
                        {0.0f, 0.09f, 0.148f});
    screen.rotation = lid.rotation;
    screen.emission = 0.9f;
}

void trash(eng::SceneObject& bin) {
    standing(bin, Shape::Cylinder, {0.78f, 1.1f, 0.78f}, ui::Color{0.25f, 0.6f, 0.35f, 1}, {}, 0.5f);
    standing(bin, Shape::Cylinder, {0.84f, 0.08f, 0.84f}, ui::Color{0.2f, 0.45f, 0.28f, 1},
             {0.0f, 1.1f, 0.0f}, 0.4f);
    standing(bin, Shape::Cylinder, {0.7f, 0.02f, 0.7f}, pal::kDark, {0.0f, 1.14f, 0.0f});
}

void signs(ShopSceneContext& context) {
    MySuperMarketGameManager& manager = context.manager;
    // Price badges: a board behind the price text, facing the aisle.
    auto badge = [](eng::SceneObject* b) {
        if (b != nullptr) art::textBoard(*b, {0.5f, 0.2f, 0.03f}, ui::Color{0.12f, 0.22f, 0.5f, 1}, 0.01f);
    };
    for (const eng::ObjectRef& ref : manager.Price_badges)
        badge(ref.get());
    for (const eng::ObjectRef& ref : manager.CrackerzPrice_badges)
        badge(ref.get());
    // The shop sign over the door: a white board for each face.
    for (eng::SceneObject* sign : {manager.Shop_closed_badge.get(), manager.Shop_open_badge.get()}) {
        if (sign != nullptr) art::textBoard(*sign, {1.3f, 0.5f, 0.06f}, pal::kWhite, 0.02f);
    }
    eng::SceneObject& board = *context.profileBoard;
    // Behind the board's face, which its labels stand on.
    art::textBoard(board, {2.8f, 0.7f, 0.05f}, ui::Color{0.32f, 0.5f, 0.78f, 1}, 0.0f);
    // The player's avatars: framed faces in different colours, on the board's face.
    const std::array<ui::Color, 4> shirts{
        ui::Color{0.26f, 0.53f, 0.96f, 1}, ui::Color{0.93f, 0.33f, 0.40f, 1},
        ui::Color{0.30f, 0.77f, 0.47f, 1}, ui::Color{0.98f, 0.67f, 0.2f, 1}};
    const std::vector<eng::ObjectRef>& avatars = board.getComponent<GameRegistrations>()->avatar;
    for (size_t i = 0; i < shirts.size(); ++i) {
        eng::SceneObject& avatar = *avatars.at(i);
        mesh(avatar, Shape::RoundedBox, {0.4f, 0.4f, 0.03f}, pal::kWhite, {0.0f, 0.0f, 0.02f});
        mesh(avatar, Shape::Sphere, {0.3f, 0.16f, 0.02f}, shirts[i], {0.0f, -0.12f, 0.04f});
        mesh(avatar, Shape::Sphere, {0.15f, 0.17f, 0.02f}, ui::Color{0.96f, 0.8f, 0.66f, 1},
             {0.0f, 0.04f, 0.045f});
    }
}

// A glowing spot on the floor of each mission destination, shown while the destination is:
// a dark rim round a bright middle, as wide as the volume the player must walk into.
void destinations(MySuperMarketGameManager& manager) {
    for (eng::SceneObject* spot : {manager.Screen_destination.get(), manager.Counter_destination.get(),
                                   manager.Cans_destination.get(), manager.Milks_destination.get(),
                                   manager.Crackerz_destination.get(), manager.Shopbadge_destination.get()}) {
        if (spot == nullptr) continue;
        const ui::Color rim{kDestinationColor.r * 0.6f, kDestinationColor.g * 0.6f,
                            kDestinationColor.b * 0.6f, 0.95f};
        auto& outer = mesh(*spot, Shape::Cylinder, {1.2f, 0.02f, 1.2f}, rim, {0.0f, 0.012f, 0.0f});
        outer.castShadows = false;
        auto& middle =
            mesh(*spot, Shape::Cylinder, {0.95f, 0.02f, 0.95f}, kDestinationColor, {0.0f, 0.016f, 0.0f});
        middle.emission = 0.6f;
        middle.castShadows = false;
    }
}

// Outlines a player can see from across the shop.
void outlines(eng::World& world) {
    world.forEachObject([](eng::SceneObject& object) {
        for (auto* component : object.components()) {
            // A zero width means no ring at all.
            auto* outline = dynamic_cast<outline::Outline*>(component);
            if (outline != nullptr && outline->width > 0.0f) outline->width = std::max(outline->width, 4.0f);
        }
    });
}

} // namespace

void dressShopScene(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    eng::SceneObject& root = world.createObject("Scenery");

    eng::SceneObject& light = world.createObject("Light", &root);
    visual::LightSettings& sun = light.addComponent<visual::Lighting>().light;
    sun.clearColor = ui::Color{0.58f, 0.80f, 0.97f, 1.0f};
    sun.sunDirection = {-0.25f, -1.0f, 0.35f};
    sun.sunIntensity = 0.55f;
    sun.skyAmbient = ui::Color{0.62f, 0.62f, 0.64f, 1.0f};
    sun.groundAmbient = ui::Color{0.38f, 0.36f, 0.36f, 1.0f};
    sun.shadowCenter = {-0.3f, 0.0f, 1.5f};
    sun.shadowRadius = 9.0f;
    sun.shadowStrength = 0.6f;

    art::shopBuilding(world, root);
    shelfFrame(world, root, "SodaShelfFrame", layout::kSodaShelf, pal::kSodaRed, false);
    shelfFrame(world, root, "MilkFridge", layout::kMilkShelf, pal::kMilkBlue, true);
    shelfFrame(world, root, "CrackerzRack", layout::kCrackerzShelf, pal::kCrackerOrange, false);
    trays(context.trays[kSoda], pal::kMetal);
    trays(context.trays[kMilk], ui::Color{0.85f, 0.9f, 0.95f, 1});
    trays(context.trays[kCrackerz], pal::kWood);
    boxes(context);
    counter(manager);
    customers(manager);
    laptop(world, root, *context.laptop);
    trash(*context.trashBox);
    signs(context);
    destinations(manager);
    outlines(world);
}

} // namespace scenes
