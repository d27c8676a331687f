#include "scenes/ShopScene.h"

#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Raycast.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Volumes.h"
#include "scenes/kit/Widgets.h"

namespace scenes {

void buildShopScene(eng::World& world) {
    eng::SceneObject& managerObject = makeObject(world, "GameManager", nullptr);
    auto& manager = managerObject.addComponent<MySuperMarketGameManager>();
    ShopSceneContext context{world, manager, makeObject(world, "Shop", nullptr),
                             makeObject(world, "Outside", nullptr), makeObject(world, "Canvas", nullptr)};

    eng::SceneObject& player = makeObject(world, "Player", nullptr, {0.0f, 0.0f, -2.0f}, "Player");
    // The player's body: walks into checkpoints, but the player's own looks and taps pass through it.
    player.setLayer(physics::kIgnoreRaycastLayer);
    addStandingBox(player, {0.6f, 1.8f, 0.6f}, false);
    eng::SceneObject& camera = makeObject(world, "PlayerCamera", &player, {0.0f, 1.6f, 0.0f}, "MainCamera");
    // The near plane's corners must lie inside the walking body (radius 0.3), or a bin or a
    // wall the player backs into is cut open on the screen; 0.1 keeps them 0.18 from the eye
    // even on a 21:9 screen.
    camera.addComponent<eng::Camera>().nearClip = 0.1f;
    context.player = &player;
    context.playerCamera = &camera;

    buildShopHud(context);
    buildShopMissions(context);
    buildShopShelves(context);
    buildShopCustomers(context);
    buildShopHands(context);
    buildShopDestinations(context);
    buildShopLaptop(context);
    buildShopTrash(context);
    buildShopBoxes(context);
    buildShopPrices(context);
    buildShopSign(context);
    buildShopIndicator(context);
    buildShopMissionControls(context);
    buildShopCheckout(context);
    buildShopProfile(context);
    buildShopFeedback(context);
    buildShopControls(context);
    buildShopAim(context);
    dressShopScene(context);
}

} // namespace scenes
