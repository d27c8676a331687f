/*
 * Registers GamesLoadi under its name in the class description; calling it deactivates the object
 * that holds the behaviour.
 */
#include "frontend/GamePlayLoading.h"

#include "platform/engine/SceneObject.h"

const eng::ClassInfo& GamePlayLoading::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<GamePlayLoading>("GamePlayLoading")
                                           .operation<&GamePlayLoading::GamesLoadi>("GamesLoadi");
    return info;
}

void GamePlayLoading::GamesLoadi() {
    object().setActive(false);
}
