/*
 * Leaves the scene it starts in by loading the menu scene at once.
 */
#include "frontend/SceneLoad.h"

#include "platform/engine/World.h"

namespace {
constexpr int kMenuScene = 1;
}

const eng::ClassInfo& SceneLoad::staticClassInfo() {
    static const eng::ClassInfo info("SceneLoad");
    return info;
}

void SceneLoad::start() {
    world().loadScene(kMenuScene);
}
