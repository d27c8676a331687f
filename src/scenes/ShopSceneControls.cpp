// The shop's on-screen controls and the player's walking body.
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/FirstPersonWalker.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/ControlsLayer.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/ui/Image.h"
#include "platform/visual/Sprites.h"
#include "scenes/ShopSceneArt.h"

#include <string>

namespace scenes {

namespace {

// The manager's object for a control, made under `parent` when the scene has none yet.
eng::SceneObject& control(eng::World& world, eng::ObjectRef& field, const char* name,
                          eng::SceneObject& parent) {
    if (eng::SceneObject* existing = field.get()) return *existing;
    eng::SceneObject& made = world.createObject(name, &parent);
    field = made;
    return made;
}

template <class T> T& ensure(eng::SceneObject& object) {
    if (T* existing = object.getComponent<T>()) return *existing;
    return object.addComponent<T>();
}

// A round, see-through button with an icon, anchored to the bottom right.
void roundButton(eng::World& world, eng::SceneObject& object, touch::Action action, std::string_view icon,
                 eng::Vec2 fromCorner, float size) {
    auto& button = ensure<touch::ControlButton>(object);
    button.action = action;
    button.sprite = std::string(visual::sprites::kCircle);
    button.color = ui::Color{1.0f, 1.0f, 1.0f, 0.35f};
    button.rect = ui::RectLayout::anchored({1.0f, 0.0f}, {size, size}, fromCorner);
    if (object.findChild("Icon") == nullptr) {
        auto& image = world.createObject("Icon", &object).addComponent<ui::Image>();
        image.sprite = std::string(icon);
        image.color = ui::Color{1.0f, 1.0f, 1.0f, 0.95f};
        image.rect = ui::RectLayout::fill(size * 0.2f);
    }
}

} // namespace

void buildShopControls(eng::World& world) {
    MySuperMarketGameManager* manager = world.findComponent<MySuperMarketGameManager>();
    eng::SceneObject* canvas = world.find("Canvas");
    if (manager == nullptr || canvas == nullptr) return;

    eng::SceneObject& layer = control(world, manager->Controls_panel, "Controls_panel", *canvas);
    ensure<touch::ControlsLayer>(layer);

    // The look pad first: the stick and buttons lie on top of it.
    auto& pad = ensure<touch::LookPad>(control(world, manager->Lookpad, "Lookpad", layer));
    pad.rect = ui::RectLayout{{0.4f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    auto& stick = ensure<touch::Joystick>(control(world, manager->Joystick, "Joystick", layer));
    stick.rect = ui::RectLayout::anchored({0.0f, 0.0f}, {320.0f, 320.0f}, {190.0f, 190.0f});
    stick.radius = 75.0f;

    namespace sp = visual::sprites;
    roundButton(world, control(world, manager->Jump, "Jump", layer), touch::Action::Jump, sp::kJump,
                {-90.0f, 90.0f}, 110.0f);
    roundButton(world, control(world, manager->Run, "Run", layer), touch::Action::Run, sp::kRun,
                {-220.0f, 70.0f}, 90.0f);
    eng::ObjectRef drop;
    roundButton(world, control(world, drop, "Drop", layer), touch::Action::Drop, sp::kDrop, {-330.0f, 70.0f},
                90.0f);

    // The walking body on the player.
    if (eng::SceneObject* player = world.findWithTag("Player")) {
        auto& walker = ensure<fpkit::FirstPersonWalker>(*player);
        if (eng::SceneObject* eye = world.findWithTag("MainCamera")) walker.camera = eye;
    }
}

} // namespace scenes
