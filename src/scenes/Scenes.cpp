/*
 * Hands the world the function that builds each scene under its number: 0 bootstrap, 1 menu, 2
 * shop.
 */
#include "scenes/Scenes.h"

#include "platform/engine/World.h"
#include "scenes/BootstrapScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ShopScene.h"

namespace scenes {

void registerAll(eng::World& world) {
    world.registerScene(kBootstrap, buildBootstrapScene);
    world.registerScene(kMenu, buildMenuScene);
    world.registerScene(kShop, buildShopScene);
}

} // namespace scenes
