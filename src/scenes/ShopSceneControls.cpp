// The player's body beyond its volume: the hands that carry, the walking, and the on-screen
// controls that drive both.
#include "game/flow/MySuperMarketGameManager.h"
#include "game/interaction/InteractableHighlight.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/ControlsLayer.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/ui/Image.h"
#include "platform/visual/Sprites.h"
#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Widgets.h"

#include <string>

namespace scenes {

namespace {

// Where a carried box hangs: low and ahead in the view, clear of the player's body.
constexpr eng::Vec3 kHoldPoint{0.25f, -0.45f, 0.75f};
constexpr float kCarryReach = 3.0f;
constexpr eng::Vec3 kPlayerRespawn{0.0f, 0.0f, -2.0f};

// A round, see-through button with an icon, anchored to the bottom right.
eng::SceneObject& roundButton(eng::World& world, const char* name, eng::SceneObject& layer,
                              touch::Action action, std::string_view icon, eng::Vec2 fromCorner, float size) {
    eng::SceneObject& object = world.createObject(name, &layer);
    auto& button = object.addComponent<touch::ControlButton>();
    button.action = action;
    button.sprite = std::string(visual::sprites::kCircle);
    button.color = ui::Color{1.0f, 1.0f, 1.0f, 0.35f};
    button.rect = ui::RectLayout::anchored({1.0f, 0.0f}, {size, size}, fromCorner);
    auto& image = world.createObject("Icon", &object).addComponent<ui::Image>();
    image.sprite = std::string(icon);
    image.color = ui::Color{1.0f, 1.0f, 1.0f, 0.95f};
    image.rect = ui::RectLayout::fill(size * 0.2f);
    return object;
}

} // namespace

void buildShopHands(ShopSceneContext& context) {
    eng::World& world = context.world;
    eng::SceneObject& holdPoint = makeObject(world, "HoldPoint", context.playerCamera, kHoldPoint);
    holdPoint.setSiblingIndex(0); // the carried box is the first child of the camera's first child
    auto& carrier = context.player->addComponent<fpkit::Carrier>();
    carrier.reach = kCarryReach;
    carrier.holdPoint = holdPoint;
    carrier.onHighlight = onInteractableHighlighted;
    carrier.onRemoveHighlight = onInteractableUnhighlighted;
    context.manager.Player_respawn_pos =
        makeObject(world, "Player_respawn_pos", &context.outside, kPlayerRespawn);
}

void buildShopControls(ShopSceneContext& context) {
    eng::World& world = context.world;
    MySuperMarketGameManager& manager = context.manager;
    eng::SceneObject& layer = controlsLayer(context);
    layer.addComponent<touch::ControlsLayer>();

    // The look pad first: the stick and buttons lie on top of it.
    eng::SceneObject& padObject = world.createObject("Lookpad", &layer);
    manager.Lookpad = padObject;
    padObject.addComponent<touch::LookPad>().rect =
        ui::RectLayout{{0.4f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    eng::SceneObject& stickObject = world.createObject("Joystick", &layer);
    manager.Joystick = stickObject;
    auto& stick = stickObject.addComponent<touch::Joystick>();
    stick.rect = ui::RectLayout::anchored({0.0f, 0.0f}, {320.0f, 320.0f}, {190.0f, 190.0f});
    // On a short screen, from the corner up to the restock bar above it.
    stick.compactRect = ui::RectLayout{{0.0f, 0.0f},
                                       {0.0f, 1.0f},
                                       {16.0f, 16.0f},
                                       {230.0f, -kCompactRestockTop - kCompactRestockBar.y - 8.0f}};
    stick.radius = 75.0f;

    namespace sp = visual::sprites;
    manager.Jump = roundButton(world, "Jump", layer, touch::Action::Jump, sp::kJump, {-90.0f, 90.0f}, 110.0f);
    manager.Run = roundButton(world, "Run", layer, touch::Action::Run, sp::kRun, {-220.0f, 70.0f}, 90.0f);
    roundButton(world, "Drop", layer, touch::Action::Drop, sp::kDrop, {-330.0f, 70.0f}, 90.0f);

    context.player->addComponent<fpkit::FirstPersonWalker>().camera = context.playerCamera;
}

} // namespace scenes
