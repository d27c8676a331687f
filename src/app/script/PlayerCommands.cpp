// Commands that stand for the player's hands and eyes: look, walk to, tap, pick up, drop.
#include "app/GameHost.h"
#include "app/script/ScriptRunner.h"
#include "app/script/Selector.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputState.h"

#include <cmath>

namespace script {

namespace {

using Args = std::vector<std::string>;

constexpr int kScriptFinger = 9; // a finger id no player uses

CommandResult fail(std::string reason) { return {std::move(reason), ""}; }

eng::SceneObject* select(ScriptRunner& runner, const Args& args, const char* form, CommandResult& result) {
    if (args.size() != 1) {
        result = fail(std::string("usage: ") + form);
        return nullptr;
    }
    std::string error;
    eng::SceneObject* object = resolveSelector(runner.host().world(), args[0], error);
    if (object == nullptr) result = fail(error);
    return object;
}

struct Body {
    eng::SceneObject* player = nullptr;
    eng::SceneObject* camera = nullptr;
};

Body findBody(eng::World& world, CommandResult& result) {
    Body body;
    body.player = world.findWithTag("Player");
    body.camera = world.findWithTag("MainCamera");
    if (body.player == nullptr || body.camera == nullptr) result = fail("no player with a main camera in this scene");
    return body;
}

// Turns the player about the vertical axis and the camera up or down so the view's centre
// falls on `target`.
void lookAt(const Body& body, eng::Vec3 target) {
    const eng::Vec3 eye = body.camera->position();
    const eng::Vec3 to = target - eye;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float yaw = std::atan2(to.x, to.z) * eng::kRadToDeg;
    const float pitch = -std::atan2(to.y, flat) * eng::kRadToDeg;
    if (body.camera->parent() == body.player) {
        body.player->setEulerAngles({0.0f, yaw, 0.0f});
        body.camera->setLocalEulerAngles({pitch, 0.0f, 0.0f});
    } else {
        body.camera->setEulerAngles({pitch, yaw, 0.0f});
    }
}

CommandResult look(ScriptRunner& runner, const Args& args) {
    CommandResult result;
    eng::SceneObject* target = select(runner, args, "look SEL", result);
    if (target == nullptr) return result;
    const Body body = findBody(runner.host().world(), result);
    if (body.player == nullptr) return result;
    lookAt(body, target->position());
    return {};
}

CommandResult walkTo(ScriptRunner& runner, const Args& args) {
    CommandResult result;
    eng::SceneObject* target = select(runner, args, "goto SEL", result);
    if (target == nullptr) return result;
    const Body body = findBody(runner.host().world(), result);
    if (body.player == nullptr) return result;
    const eng::Vec3 to = target->position();
    body.player->setPosition({to.x, body.player->position().y, to.z});
    // One frame so the physics step sees the player inside the destination's trigger.
    runner.stepFrames(1);
    return {};
}

CommandResult tap(ScriptRunner& runner, const Args& args) {
    CommandResult result;
    eng::SceneObject* target = select(runner, args, "tap SEL", result);
    if (target == nullptr) return result;
    eng::World& world = runner.host().world();
    eng::Camera* camera = eng::Camera::main(world);
    if (camera == nullptr) return fail("no main camera in this scene");
    auto* input = world.service<input::InputState>();
    if (input == nullptr) return fail("this game has no touch input");
    const eng::Vec3 screen = camera->worldToScreenPoint(target->position());
    if (screen.z <= 0.0f) return fail(args[0] + " is behind the camera");
    input->beginTouch(kScriptFinger, {screen.x, screen.y});
    runner.stepFrames(1);
    input->endTouch(kScriptFinger);
    runner.stepFrames(1);
    return {};
}

} // namespace

void addPlayerCommands(ScriptRunner& runner) {
    runner.addCommand("look", look);
    runner.addCommand("goto", walkTo);
    runner.addCommand("tap", tap);
}

} // namespace script
