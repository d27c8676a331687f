// The three shelves along the left wall, each with its stock holder, and the stoppers in the
// aisle in front of them where customers stop to take.
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/ShelfStockHolder.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Raycast.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneLayout.h"

namespace scenes {

namespace {

// A trigger volume standing on the floor at `position`; a customer stopped by it is turned
// to face the shelf (along -x).
eng::SceneObject& shelfStopper(eng::World& world, const std::string& name, const std::string& tag,
                               eng::SceneObject& parent, eng::Vec3 position) {
    eng::SceneObject& stopper = makeObject(world, name, &parent, position, tag);
    stopper.setEulerAngles({0.0f, -90.0f, 0.0f});
    // Only customers stop here: the player's looks and taps pass through to the shelf behind.
    stopper.setLayer(physics::kIgnoreRaycastLayer);
    auto& volume = stopper.addComponent<physics::BoxCollider>();
    volume.isTrigger = true;
    volume.center = {0.0f, 1.0f, 0.0f};
    volume.size = layout::kStopperSize;
    return stopper;
}

} // namespace

void buildShopShelves(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    eng::SceneObject& shelves = makeObject(world, "Shelves", &context.shop);

    // The shelves start empty: the player stocks them from the boxes.
    auto& soda =
        makeObject(world, "SodaShelf", &shelves, layout::kSodaShelf).addComponent<MySodaCanRackHolder>();
    auto& milk = makeObject(world, "MilkShelf", &shelves, layout::kMilkShelf).addComponent<MilkRackHolder>();
    auto& crackerz = makeObject(world, "CrackerzShelf", &shelves, layout::kCrackerzShelf)
                         .addComponent<MyCrackerzRackHolder>();
    manager.mySodaCanRackHolder = &soda;
    manager.milkRackHolder = &milk;
    manager.myCrackerzRackHolder = &crackerz;

    eng::SceneObject& stoppers = makeObject(world, "ShelfStoppers", &context.shop);
    shelfStopper(world, "Canstopper", "Canstopper", stoppers, layout::kCanStopper);
    shelfStopper(world, "Milkstopper", "Milkstopper", stoppers, layout::kMilkStopper);
    shelfStopper(world, "Crackerzstopper", "Crackerzstopper", stoppers, layout::kCrackerzStopper);
}

} // namespace scenes
