#pragma once

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace eng {
class SceneObject;
class World;
} // namespace eng
namespace ui {
class Button;
}
class MilkPriceController;
class MyOrderProducts;
class MySodaPriceController;
class MySuperMarketGameManager;
class WaitingBoxes;

namespace scenes {

// The three kinds of stock, in the order every per-kind list of the scene keeps.
inline constexpr size_t kSoda = 0;
inline constexpr size_t kMilk = 1;
inline constexpr size_t kCrackerz = 2;
inline constexpr size_t kKinds = 3;

// One shelf's trays, each with the plate that lights while it is aimed at, its price tag and
// the arrow that points at it while the shelf waits for stock.
struct ShelfTrays {
    std::vector<eng::ObjectRef> trays;
    std::vector<eng::ObjectRef> highlights;
    std::vector<eng::ObjectRef> priceTags;
    std::vector<eng::ObjectRef> arrows;
};

// What the parts of the shop scene share while it is built: the world, the game manager whose
// fields every part fills, the roots under which each part puts its objects, and what a part
// hands on to the parts built after it that the game manager does not keep.
struct ShopSceneContext {
    eng::World& world;
    MySuperMarketGameManager& manager;
    eng::SceneObject& shop;    // the building and everything in it
    eng::SceneObject& outside; // the street in front of the shop
    eng::SceneObject& canvas;  // the screen overlay (widgets)
    eng::SceneObject* player = nullptr;
    eng::SceneObject* playerCamera = nullptr;

    MyOrderProducts* orders = nullptr; // the laptop's ordering screen
    eng::SceneObject* laptop = nullptr;
    eng::SceneObject* trashBox = nullptr;
    std::array<ShelfTrays, kKinds> trays{};        // by kind
    std::array<eng::SceneObject*, kKinds> boxes{}; // by kind, waiting outside
    WaitingBoxes* waitingBoxes = nullptr;          // on the boxes' root
    MySodaPriceController* sodaPrice = nullptr;
    MilkPriceController* milkPrice = nullptr;
    eng::SceneObject* sodaBillButtons = nullptr; // the soda bill's pad over the view
    eng::SceneObject* counterHintLine = nullptr; // the sale's next step, told at the counter
    ui::Button* sodaBillConfirm = nullptr;
    eng::SceneObject* profileBoard = nullptr;
    std::vector<eng::SceneObject*> messages{}; // every hudMessage, in the order they were made
};

// A mission destination's colour: the spot on the floor where the player stands, and the pin
// over it on the screen, so that the two read as one. Green stands out from the pale floor.
inline constexpr ui::Color kDestinationColor{0.12f, 0.78f, 0.32f, 1.0f};

// The game manager's layer of on-screen controls, made on first use. What lies in it hides
// with the controls while the laptop's screen has the view.
eng::SceneObject& controlsLayer(ShopSceneContext& context);

// On a short screen the restock bar hangs this far under the top of the screen, under the
// coins: its left edge and its height. The stick's area reaches up to it.
inline constexpr float kCompactRestockTop = 72.0f;
inline constexpr eng::Vec2 kCompactRestockBar{16.0f, 214.0f};

// How far the mission panel reaches down from the top of the safe area, on a tall and on a
// short screen: what shows under it starts lower.
inline constexpr float kMissionPanelBottom = 140.0f;
inline constexpr float kCompactMissionPanelBottom = 160.0f;

// The plate under the overlay's messages and its warning colour: both read over any wall.
inline constexpr ui::Color kMessagePlate{0.0f, 0.0f, 0.0f, 0.85f};
inline constexpr ui::Color kWarningText = ui::Color::fromBytes(255, 120, 110);

// A short message over the view, on its plate under the mission panel, that hides itself
// `seconds` after each time it shows. Every message shows at the same place:
// letMessagesReplaceEachOther, once they are all made, lets a newer one replace the older (and
// every one go while the pause panel shows).
eng::SceneObject& hudMessage(ShopSceneContext& context, const std::string& name, const std::string& text,
                             ui::Color color, float seconds);
void letMessagesReplaceEachOther(ShopSceneContext& context);

// Makes `control` call one of the game manager's operations when it is pressed:
//   callManager(start, context, eng::operationName<&MySuperMarketGameManager::Destination>());
void callManager(ui::Button& control, ShopSceneContext& context, eng::OperationName operation);

// The parts of the shop scene, one builder per area, built in this order.
void buildShopHud(ShopSceneContext& context);             // coins, pause and loading panels, controls layer
void buildShopMissions(ShopSceneContext& context);        // mission panel, typewriter, look and tap handlers
void buildShopShelves(ShopSceneContext& context);         // shelves with their stock holders and stoppers
void buildShopCustomers(ShopSceneContext& context);       // customers, their paths, the counter stand
void buildShopHands(ShopSceneContext& context);           // the player's carrying, the respawn point
void buildShopDestinations(ShopSceneContext& context);    // the mission destinations
void buildShopLaptop(ShopSceneContext& context);          // the laptop, its screen and the ordering screen
void buildShopTrash(ShopSceneContext& context);           // the trash box for emptied boxes
void buildShopBoxes(ShopSceneContext& context);           // the trays, the boxes outside, their prompts
void buildShopPrices(ShopSceneContext& context);          // price panels, badges and controllers
void buildShopSign(ShopSceneContext& context);            // the closed and open shop sign over the door
void buildShopIndicator(ShopSceneContext& context);       // the arrow and pin that show the way
void buildShopMissionControls(ShopSceneContext& context); // start, show the way, congratulations
void buildShopCheckout(ShopSceneContext& context);        // register, payment, bill panels, messages
void buildShopProfile(ShopSceneContext& context);         // the player's profile on the back wall
void buildShopFeedback(ShopSceneContext& context);        // restock controls and their messages, ads
void buildShopControls(ShopSceneContext& context);        // stick, look pad, buttons, the walking body
void buildShopAim(ShopSceneContext& context);             // the look ray, the reticle, the pointer's panels
// The look of the shop: meshes and colours for what the parts made, the building and the
// street, the light. Runs last.
void dressShopScene(ShopSceneContext& context);

} // namespace scenes
