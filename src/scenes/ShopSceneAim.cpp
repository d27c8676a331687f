// Where the player aims: the look ray on the player's camera, the reticle at the centre of the
// view, shown while the ray rests on something the player can use, and the panels that take the
// pointer back from the view.
#include "game/customers/MyCounterCustomerProductTouch.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/LookRay.h"
#include "platform/touch/PointerPanel.h"
#include "platform/ui/Image.h"
#include "platform/visual/Sprites.h"
#include "scenes/ShopSceneContext.h"

#include <string>

namespace scenes {

namespace {

constexpr float kReticleSize = 22.0f;
constexpr float kAimDotSize = 6.0f;

// Lit outlines mark what a look or a tap acts on; the payment object has none, and takes a tap
// while a customer at the counter holds out the cash.
bool usableInTheShop(const eng::SceneObject& object, float) {
    if (fpkit::LookRay::outlineLit(object)) return true;
    return object.getComponent<MyCounterCustomerProductTouch>() != nullptr &&
           MyCounterCustomerProductTouch::cashHeldOut();
}

ui::Image& centred(eng::World& world, const char* name, eng::SceneObject& parent, float size,
                   ui::Color color) {
    auto& image = world.createObject(name, &parent).addComponent<ui::Image>();
    image.sprite = std::string(visual::sprites::kCircle);
    image.color = color;
    image.rect = ui::RectLayout::anchored({0.5f, 0.5f}, {size, size});
    return image;
}

// The panels whose buttons the player presses where they are: a captured pointer lets go while
// one is shown.
void markPointerPanels(ShopSceneContext& context) {
    MySuperMarketGameManager& manager = context.manager;
    for (const eng::ObjectRef* panel : {&manager.Soda_setprice_panel, &manager.Milk_setprice_panel,
                                        &manager.Crackerz_setprice_panel, &manager.Milk_billcurrency_panel,
                                        &manager.Congrats_panel, &manager.PausePnl, &manager.Screen_panel}) {
        if (eng::SceneObject* object = panel->get()) object->addComponent<touch::PointerPanel>();
    }
    // The soda panel stands on the register's screen; its buttons lie on a pad over the view.
    context.sodaBillButtons->addComponent<touch::PointerPanel>();
}

} // namespace

void buildShopAim(ShopSceneContext& context) {
    eng::World& world = context.world;
    // Under the controls: hidden with them while a panel or the laptop has the screen.
    eng::SceneObject* controls = context.manager.Controls_panel.get();
    eng::SceneObject& parent = controls != nullptr ? *controls : context.canvas;
    centred(world, "AimDot", parent, kAimDotSize, ui::Color{1.0f, 1.0f, 1.0f, 0.6f});
    ui::Image& reticle = centred(world, "Reticle", parent, kReticleSize, ui::Color{1.0f, 0.85f, 0.2f, 0.9f});
    reticle.object().setActive(false);

    auto& look = context.playerCamera->addComponent<fpkit::LookRay>();
    look.usable = usableInTheShop;
    look.reticle = reticle.object();
    markPointerPanels(context);
}

} // namespace scenes
