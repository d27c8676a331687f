#include "scenes/BootstrapScene.h"

#include "frontend/AttPermissionRequest.h"
#include "frontend/KeepAlive.h"
#include "frontend/SceneLoad.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace scenes {

void buildBootstrapScene(eng::World& world) {
    world.createObject("SceneLoad").addComponent<SceneLoad>();
    // Lives for the whole run: the home of anything that must outlast the scenes.
    eng::SceneObject& persistent = world.createObject("Persistent");
    persistent.addComponent<KeepAlive>();
    persistent.addComponent<AttPermissionRequest>();
}

} // namespace scenes
