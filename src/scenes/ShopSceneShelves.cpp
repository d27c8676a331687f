// The three shelves along the left wall, each with its stock holder, and the stoppers in the
// aisle in front of them where customers stop to take.
#include "game/flow/MySuperMarketGameManager.h"
#include "game/stock/RackHolders.h"
#include "platform/engine/SceneObject.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/ShopSceneLayout.h"
#include "scenes/kit/Volumes.h"
#include "scenes/kit/Widgets.h"

namespace scenes {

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

    // In the aisle in front of each shelf: a customer stopped there is turned to face the shelf
    // (along -x) to take from it.
    constexpr float kFacingTheShelf = -90.0f;
    eng::SceneObject& stoppers = makeObject(world, "ShelfStoppers", &context.shop);
    stopper(world, "Canstopper", "Canstopper", stoppers, layout::kCanStopper, kFacingTheShelf);
    stopper(world, "Milkstopper", "Milkstopper", stoppers, layout::kMilkStopper, kFacingTheShelf);
    stopper(world, "Crackerzstopper", "Crackerzstopper", stoppers, layout::kCrackerzStopper, kFacingTheShelf);
}

} // namespace scenes
