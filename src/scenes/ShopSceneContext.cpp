#include "scenes/ShopSceneContext.h"
#include "scenes/kit/Widgets.h"

#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace scenes {

eng::SceneObject& controlsLayer(ShopSceneContext& context) {
    eng::ObjectRef& layer = context.manager.Controls_panel;
    if (!layer) layer = makeObject(context.world, "Controls_panel", &context.canvas);
    return *layer;
}

} // namespace scenes
