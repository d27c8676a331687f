#include "app/script/PlayerHands.h"

#include "app/GameHost.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/input/InputState.h"

namespace script {

namespace {

constexpr int kScriptFinger = 9; // a finger id no player uses

struct Body {
    eng::SceneObject* player = nullptr;
    eng::SceneObject* camera = nullptr;
};

Body findBody(eng::World& world, CommandResult& result) {
    Body body;
    body.player = world.findWithTag("Player");
    body.camera = world.findWithTag("MainCamera");
    if (body.player == nullptr || body.camera == nullptr)
        result = fail("no player with a main camera in this scene");
    return body;
}

// Turns the player and tilts its camera so the view's centre falls on `target`.
void lookAt(const Body& body, eng::Vec3 target) {
    fpkit::lookAt(*body.player, *body.camera, target);
}

fpkit::Carrier* carrierOf(ScriptRunner& runner, CommandResult& result) {
    eng::SceneObject* player = runner.host().world().findWithTag("Player");
    fpkit::Carrier* carrier = player ? player->getComponent<fpkit::Carrier>() : nullptr;
    if (carrier == nullptr) result = fail("the player has no hands in this scene");
    return carrier;
}

} // namespace

namespace hands {

CommandResult look(ScriptRunner& runner, eng::SceneObject& target) {
    CommandResult result;
    const Body body = findBody(runner.host().world(), result);
    if (body.player == nullptr) return result;
    lookAt(body, target.position());
    return {};
}

CommandResult walkTo(ScriptRunner& runner, eng::SceneObject& target) {
    CommandResult result;
    const Body body = findBody(runner.host().world(), result);
    if (body.player == nullptr) return result;
    const eng::Vec3 to = target.position();
    body.player->setPosition({to.x, body.player->position().y, to.z});
    // One frame so the physics step sees the player inside the destination's trigger.
    runner.stepFrames(1);
    return {};
}

CommandResult tap(ScriptRunner& runner, eng::SceneObject& target) {
    eng::World& world = runner.host().world();
    eng::Camera* camera = eng::Camera::main(world);
    if (camera == nullptr) return fail("no main camera in this scene");
    auto* input = world.service<input::InputState>();
    if (input == nullptr) return fail("this game has no touch input");
    const eng::Vec3 screen = camera->worldToScreenPoint(target.position());
    if (screen.z <= 0.0f) return fail(target.name() + " is behind the camera");
    input->beginTouch(kScriptFinger, {screen.x, screen.y});
    runner.stepFrames(1);
    input->endTouch(kScriptFinger);
    runner.stepFrames(1);
    return {};
}

// Looks at the object, lets the kit see it for a frame, then takes it as the pick button does.
CommandResult pick(ScriptRunner& runner, eng::SceneObject& target) {
    CommandResult result;
    fpkit::Carrier* carrier = carrierOf(runner, result);
    if (carrier == nullptr) return result;
    if (carrier->carried() != nullptr)
        return fail("the player already carries " + carrier->carried()->object().name());
    auto* interactable = target.getComponent<fpkit::Interactable>();
    if (interactable == nullptr) return fail(target.name() + " cannot be picked up");
    const Body body = findBody(runner.host().world(), result);
    if (body.player == nullptr) return result;
    lookAt(body, target.position());
    runner.stepFrames(1);
    if (carrier->highlighted() != interactable)
        return fail(target.name() + " is not within the player's reach");
    carrier->PickUp();
    if (carrier->carried() != interactable) return fail(target.name() + " could not be picked up");
    return {};
}

CommandResult drop(ScriptRunner& runner) {
    CommandResult result;
    fpkit::Carrier* carrier = carrierOf(runner, result);
    if (carrier == nullptr) return result;
    if (carrier->carried() == nullptr) return fail("the player carries nothing");
    carrier->Drop();
    return {};
}

// Brings the carried object to the target while still holding it, so that what happens when
// the two meet happens, then lets go of it if it is still held.
CommandResult dropOn(ScriptRunner& runner, eng::SceneObject& target) {
    CommandResult result;
    fpkit::Carrier* carrier = carrierOf(runner, result);
    if (carrier == nullptr) return result;
    fpkit::Interactable* carried = carrier->carried();
    if (carried == nullptr) return fail("the player carries nothing");
    const eng::ObjectRef carriedObject(carried->object());
    carried->object().setPosition(target.position());
    runner.stepFrames(1);
    if (carrier->carried() != nullptr && carriedObject) carrier->Drop();
    runner.stepFrames(1);
    return {};
}

} // namespace hands

} // namespace script
