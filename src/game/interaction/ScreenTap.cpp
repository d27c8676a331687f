/*
 * Leaves a screen point to the world when the UI hit test finds no widget there.
 */
#include "game/interaction/ScreenTap.h"

#include "platform/ui/HitTest.h"

bool reachesTheWorld(const eng::World& world, eng::Vec2 screenPoint) {
    return ui::hitTest(world, screenPoint) == nullptr;
}
