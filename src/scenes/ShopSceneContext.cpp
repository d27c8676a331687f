#include "scenes/ShopSceneContext.h"

#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace scenes {

eng::SceneObject& makeObject(eng::World& world, const std::string& name, eng::SceneObject* parent,
                             eng::Vec3 position, const std::string& tag) {
    eng::SceneObject& object = world.createObject(name, parent);
    object.setLocalPosition(position);
    if (!tag.empty()) object.setTag(tag);
    return object;
}

eng::SceneObject& makeHidden(eng::World& world, const std::string& name, eng::SceneObject* parent) {
    eng::SceneObject& object = makeObject(world, name, parent);
    object.setActive(false);
    return object;
}

eng::SceneObject& controlsLayer(ShopSceneContext& context) {
    eng::ObjectRef& layer = context.manager.Controls_panel;
    if (!layer) layer = makeObject(context.world, "Controls_panel", &context.canvas);
    return *layer;
}

} // namespace scenes
