#pragma once

#include "platform/ui/Color.h"

namespace eng {
class SceneObject;
class World;
} // namespace eng
class MySuperMarketGameManager;

namespace scenes {

// What the parts of the shop scene share while it is built: the world, the game manager whose
// fields every part fills, and the roots under which each part puts its objects.
struct ShopSceneContext {
    eng::World& world;
    MySuperMarketGameManager& manager;
    eng::SceneObject& shop;    // the building and everything in it
    eng::SceneObject& outside; // the street in front of the shop
    eng::SceneObject& canvas;  // the screen overlay (widgets)
    eng::SceneObject* player = nullptr;
    eng::SceneObject* playerCamera = nullptr;
};

// A mission destination's colour: the spot on the floor where the player stands, and the pin
// over it on the screen, so that the two read as one. Green stands out from the pale floor.
inline constexpr ui::Color kDestinationColor{0.12f, 0.78f, 0.32f, 1.0f};

// The game manager's layer of on-screen controls, made on first use. What lies in it hides
// with the controls while the laptop's screen has the view.
eng::SceneObject& controlsLayer(ShopSceneContext& context);

// The parts of the shop scene, one file each, built in this order.
void buildShopHud(ShopSceneContext& context);       // coins, pause and loading panels, controls layer
void buildShopMissions(ShopSceneContext& context);  // mission panel, typewriter, look and tap handlers
void buildShopShelves(ShopSceneContext& context);   // shelves with their stock holders and stoppers
void buildShopCustomers(ShopSceneContext& context); // customers, their paths, the counter stand
void buildShopStock(ShopSceneContext& context); // laptop, boxes, trays, trash box, prices, sign, checkpoints
void buildShopCheckout(ShopSceneContext& context); // register, payment, bill panels, messages
void buildShopFeedback(ShopSceneContext& context); // restock controls and their messages, self-hiding
void buildShopProfile(ShopSceneContext& context);  // the player's profile on the back wall
void buildShopAim(ShopSceneContext& context);      // the look ray, the reticle, the pointer's panels

} // namespace scenes
