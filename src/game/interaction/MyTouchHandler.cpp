/*
 * Each frame the pointer press and the first touch become screen points, and each point is
 * followed into the scene until it either sends a message or is dropped. It must miss the
 * interface, hit an object with the camera's ray, find that object's tag in the table and find its
 * outline lit, in that order. The camera is looked up once at start, and while there is none, taps
 * do nothing.
 */
#include "game/interaction/MyTouchHandler.h"

#include "game/interaction/ScreenTap.h"
#include "game/stock/MySodaPriceSet.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputState.h"
#include "platform/outline/Outline.h"
#include "platform/physics/PhysicsWorld.h"

#include <array>

namespace {

using TapMessage = MyTouchHandler::TapMessage;

// The first matching row wins; null means that the object does not answer taps. The pointer stays
// valid, since the table is static.
const TapMessage* messageFor(const eng::SceneObject& object) {
    for (const TapMessage& entry : MyTouchHandler::tapMessages()) {
        if (object.compareTag(entry.tag)) return &entry;
    }
    return nullptr;
}

} // namespace

std::span<const MyTouchHandler::TapMessage> MyTouchHandler::tapMessages() {
    // Naming the handlers through member pointers makes the build fail here if one of them is
    // removed.
    static const std::array<TapMessage, 5> messages{{
        {"Sodapriceset", eng::operationName<&MySodaPriceSet::OnSodaPriceBadgeTouched>().operation, true},
        {"Milkpriceset", eng::operationName<&MySodaPriceSet::OnMilkbadgeTouched>().operation, true},
        {"Crackerzpriceset", eng::operationName<&MySodaPriceSet::OnCrackerzbadgeTouched>().operation, true},
        {"Shopclosedbadge", eng::operationName<&MySodaPriceSet::OnShopClosedbadgeTouched>().operation, true},
        // Nothing in the shop answers a tap on the counter: the message goes out, and the log
        // says that it had no receiver.
        {"Checkoutcounter", "OnCheckoutcounterTouched", false},
    }};
    return messages;
}

const eng::ClassInfo& MyTouchHandler::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MyTouchHandler>("MyTouchHandler").field<&MyTouchHandler::camera>("camera");
    return info;
}

void MyTouchHandler::start() {
    if (eng::SceneObject* mainCamera = world().findWithTag("MainCamera"))
        camera = mainCamera->getComponent<eng::Camera>();
}

void MyTouchHandler::update() {
    const input::InputState* input = world().service<input::InputState>();
    if (input == nullptr) return;
    // Both are read every frame: a press that is also a beginning touch counts twice.
    if (input->pointerPressedThisFrame()) processScreenPosition(input->pointerPosition());
    // Only the first finger counts, and only in the frame it lands, so holding or dragging sends
    // nothing more.
    if (input->touchCount() > 0 && input->touch(0).phase == input::TouchPhase::Began)
        processScreenPosition(input->touch(0).position);
}

void MyTouchHandler::processScreenPosition(eng::Vec2 screenPosition) {
    const eng::Camera* view = camera.get();
    if (view == nullptr) return;
    physics::PhysicsWorld* physics = physics::PhysicsWorld::of(world());
    if (physics == nullptr || !reachesTheWorld(world(), screenPosition)) return;
    // Just this one hit is examined: if it is an untagged object, the tap ends and nothing behind
    // it is tried.
    const auto hit = physics->raycast(view->screenPointToRay(screenPosition), maxRaycastDistance);
    if (!hit || hit->object == nullptr) return;
    eng::SceneObject& tapped = *hit->object;
    const TapMessage* entry = messageFor(tapped);
    if (entry == nullptr) return;
    const auto* outline = tapped.getComponent<outline::Outline>();
    if (outline == nullptr || !outline->enabled()) return;
    world().sendMessage(tapped, entry->message);
}
