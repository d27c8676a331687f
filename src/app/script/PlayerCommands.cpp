/*
 * Registers the script commands that act as the player, as thin wrappers over the functions in
 * `hands`. A command with a selector goes through onSelected, which resolves the one argument to
 * an object and then calls the hand given as its template argument. A bad argument count or an
 * unresolved selector ends the command with a failure before any hand runs.
 */
#include "app/script/PlayerCommands.h"

#include "app/GameHost.h"
#include "app/script/PlayerHands.h"
#include "app/script/ScriptRunner.h"
#include "app/script/Selector.h"

namespace script {

namespace {

using Args = std::vector<std::string>;

// Returns the object, or null with the failure already stored in `result`; on success `result` is
// left untouched. Names with spaces must arrive as one argument, because any count but one gives
// the usage message.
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

// A command taking one selector, run by one of the hands.
template <CommandResult (*Action)(ScriptRunner&, eng::SceneObject&)>
CommandResult onSelected(ScriptRunner& runner, const Args& args, const char* form) {
    CommandResult result;
    eng::SceneObject* target = select(runner, args, form, result);
    if (target == nullptr) return result;
    return Action(runner, *target);
}

CommandResult dropCommand(ScriptRunner& runner, const Args& args) {
    if (!args.empty()) return fail("usage: drop");
    return hands::drop(runner);
}

} // namespace

void addPlayerCommands(ScriptRunner& runner) {
    runner.addCommand(
        "look", [](ScriptRunner& r, const Args& a) { return onSelected<hands::look>(r, a, "look SEL"); });
    runner.addCommand(
        "goto", [](ScriptRunner& r, const Args& a) { return onSelected<hands::walkTo>(r, a, "goto SEL"); });
    runner.addCommand("tap",
                      [](ScriptRunner& r, const Args& a) { return onSelected<hands::tap>(r, a, "tap SEL"); });
    runner.addCommand(
        "pick", [](ScriptRunner& r, const Args& a) { return onSelected<hands::pick>(r, a, "pick SEL"); });
    runner.addCommand("drop", dropCommand);
    runner.addCommand("drop-on", [](ScriptRunner& r, const Args& a) {
        return onSelected<hands::dropOn>(r, a, "drop-on SEL");
    });
}

} // namespace script
