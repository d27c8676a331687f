#include "scenes/Scenes.h"

#include "frontend/SceneLoad.h"
#include "platform/engine/World.h"
#include "scenes/ShopScene.h"

namespace scenes {

namespace {

void buildBootstrapScene(eng::World& world) { world.createObject("SceneLoad").addComponent<SceneLoad>(); }

void buildMenuScene(eng::World& world) { world.createObject("Menu"); }

} // namespace

void registerAll(eng::World& world) {
    world.registerScene(kBootstrap, buildBootstrapScene);
    world.registerScene(kMenu, buildMenuScene);
    world.registerScene(kShop, buildShopScene);
}

} // namespace scenes
