/*
 * Registers game manager operations on buttons, and makes the manager's controls layer for
 * whichever builder asks first.
 */
#include "scenes/ShopSceneContext.h"

#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "scenes/kit/Widgets.h"

namespace scenes {

void callManager(ui::Button& control, ShopSceneContext& context, eng::OperationName operation) {
    control.onClick.addPersistent(context.manager.object(), operation);
}

eng::SceneObject& controlsLayer(ShopSceneContext& context) {
    eng::ObjectRef& layer = context.manager.Controls_panel;
    // The reference lives in the manager, so later calls return this same object instead of making
    // a second layer.
    if (!layer) layer = makeObject(context.world, "Controls_panel", &context.canvas);
    return *layer;
}

} // namespace scenes
