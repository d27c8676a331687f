/*
 * Implements the basic script commands: passing time, working widgets, calling component
 * operations, and checking or printing game state. addCoreCommands registers them by name, and the
 * runner passes each one its argument words. A command checks its argument count first where it is
 * fixed, then resolves its selector to a scene object, then acts on a component of it. Failures
 * come back as a CommandResult with a message, and expect and print share the same queries.
 */
#include "app/script/CoreCommands.h"

#include "app/GameHost.h"
#include "app/script/Numbers.h"
#include "app/script/Queries.h"
#include "app/script/ScriptRunner.h"
#include "app/script/Selector.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"

#include <cmath>

namespace script {

namespace {

using Args = std::vector<std::string>;

// Callers return at once when this is not ok, so they may index args freely afterwards.
CommandResult needArgs(const Args& args, size_t count, const char* form) {
    if (args.size() != count) return fail(std::string("usage: ") + form);
    return {};
}

// A null return means `result` already holds the failure and the caller should return it. On
// success `result` is left untouched.
eng::SceneObject* select(ScriptRunner& runner, const std::string& selector, CommandResult& result) {
    std::string error;
    eng::SceneObject* object = resolveSelector(runner.host().world(), selector, error);
    if (object == nullptr) result = fail(error);
    return object;
}

CommandResult wait(ScriptRunner& runner, const Args& args) {
    if (auto r = needArgs(args, 1, "wait SECONDS"); !r.ok()) return r;
    double seconds = 0;
    if (!parseSeconds(args[0], seconds))
        return fail("wait takes " + std::string(kSecondsRange) + ", not '" + args[0] + "'");
    // Time passes in whole fixed frames, rounded to the nearest one. A wait of 2.6 frames steps 3,
    // and one shorter than half a frame steps none.
    runner.stepFrames(std::llround(seconds / app::GameHost::kFixedFrame));
    return {};
}

CommandResult frames(ScriptRunner& runner, const Args& args) {
    if (auto r = needArgs(args, 1, "frames N"); !r.ok()) return r;
    long long count = 0;
    if (!parseCount(args[0], count))
        return fail("frames takes " + std::string(kCountRange) + ", not '" + args[0] + "'");
    runner.stepFrames(count);
    return {};
}

template <class T> T* widgetOn(eng::SceneObject& object) {
    return object.getComponent<T>();
}

CommandResult press(ScriptRunner& runner, const Args& args) {
    if (auto r = needArgs(args, 1, "press SEL"); !r.ok()) return r;
    CommandResult result;
    eng::SceneObject* object = select(runner, args[0], result);
    if (object == nullptr) return result;
    // A Selectable is preferred when the object carries several widgets; a plain widget is the
    // fallback.
    ui::Widget* widget = widgetOn<ui::Selectable>(*object);
    if (widget == nullptr) widget = widgetOn<ui::Widget>(*object);
    if (widget == nullptr) return fail(args[0] + " is not a widget");
    // Whether the widget can be pressed is decided in pressWidget, and its reason is passed on to
    // the script.
    const ui::PressResult pressed = ui::pressWidget(*widget);
    if (!pressed) return fail(args[0] + ": " + std::string(pressed.reason()));
    return {};
}

CommandResult slider(ScriptRunner& runner, const Args& args) {
    if (auto r = needArgs(args, 2, "slider SEL VALUE"); !r.ok()) return r;
    CommandResult result;
    eng::SceneObject* object = select(runner, args[0], result);
    if (object == nullptr) return result;
    auto* slider = object->getComponent<ui::Slider>();
    if (slider == nullptr) return fail(args[0] + " is not a slider");
    // The value is set directly on the component and not through the pointer, so hidden and
    // disabled sliders have to be refused here.
    if (!slider->visible()) return fail(args[0] + ": the slider is hidden");
    if (!slider->interactable) return fail(args[0] + ": the slider is not interactable");
    double value = 0;
    if (!parseNumber(args[1], value)) return fail("slider takes a number, not '" + args[1] + "'");
    slider->setValue(static_cast<float>(value));
    return {};
}

CommandResult type(ScriptRunner& runner, const Args& args) {
    if (auto r = needArgs(args, 2, "type SEL TEXT"); !r.ok()) return r;
    CommandResult result;
    eng::SceneObject* object = select(runner, args[0], result);
    if (object == nullptr) return result;
    auto* field = object->getComponent<ui::InputField>();
    if (field == nullptr) return fail(args[0] + " is not an input field");
    if (!field->visible()) return fail(args[0] + ": the input field is hidden");
    if (!field->interactable) return fail(args[0] + ": the input field is not interactable");
    // Follows the order of real typing: focus, text, then the end of the edit. The text is set in
    // one go, not letter by letter.
    field->focus();
    field->setText(args[1]);
    field->endEdit();
    return {};
}

CommandResult call(ScriptRunner& runner, const Args& args) {
    if (auto r = needArgs(args, 1, "call CLASS.OPERATION"); !r.ok()) return r;
    const std::string& named = args[0];
    // Splits at the first dot, so "A.B.C" means class "A" and operation "B.C".
    const size_t dot = named.find('.');
    if (dot == std::string::npos) return fail("call takes CLASS.OPERATION, not '" + named + "'");
    const std::string className = named.substr(0, dot);
    const std::string operation = named.substr(dot + 1);
    eng::Component* target = nullptr;
    runner.host().world().forEachFindable([&](eng::SceneObject& object) {
        // The walk goes on after a match, so this early return keeps the first component found
        // from being replaced by a later one.
        if (target != nullptr) return;
        for (auto* component : object.components()) {
            // The class name must match exactly; a component is not found under the name of a base
            // class.
            if (component->classInfo().name() == className) {
                target = component;
                return;
            }
        }
    });
    if (target == nullptr) return fail("no behaviour of class " + className + " in the scene");
    const eng::ClassInfo::Operation* op = target->classInfo().findOperation(operation);
    if (op == nullptr) return fail(className + " has no operation " + operation);
    op->call(*target);
    return {};
}

// Returns false both for a failed comparison and for one that cannot be made. Only the second sets
// `error`, so callers have to look at it before reporting a mismatch.
bool compare(const std::string& actual, const std::string& op, const std::string& expected,
             std::string& error) {
    // These three compare text, so "2" == "2.0" is false although "2" ~= "2.0" holds.
    if (op == "==") return actual == expected;
    if (op == "!=") return actual != expected;
    if (op == "contains") return actual.find(expected) != std::string::npos;
    double a = 0;
    double b = 0;
    if (!parseNumber(actual, a) || !parseNumber(expected, b)) {
        error = "'" + op + "' compares numbers, and '" + actual + "' or '" + expected + "' is not one";
        return false;
    }
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    // Allows for rounding: 2.504 matches 2.5, while 2.51 does not.
    if (op == "~=") return std::fabs(a - b) <= 0.005;
    error = "unknown comparison '" + op + "'";
    return false;
}

CommandResult expect(ScriptRunner& runner, const Args& args) {
    size_t consumed = 0;
    // Runs before the word count is checked, because only the query knows how many words it takes.
    // For "ads banners == 1" it takes two, leaving the operator at index 2 and the value at index
    // 3.
    const QueryResult query = runQuery(runner.host().world(), args, consumed);
    if (!query.error.empty()) return fail(query.error);
    if (args.size() != consumed + 2) return fail("usage: expect QUERY OP VALUE");
    const std::string& op = args[consumed];
    const std::string& expected = args[consumed + 1];
    std::string error;
    if (compare(query.value, op, expected, error)) return {};
    if (!error.empty()) return fail(error);
    return fail("expected " + args[0] + (consumed == 2 ? " " + args[1] : "") + " " + op + " \"" + expected +
                "\", but it is \"" + query.value + "\"");
}

CommandResult dump(ScriptRunner& runner, const Args& args) {
    // Without a selector the whole state is printed, including whether the pointer is captured;
    // with one, just that object.
    if (args.empty())
        return printLine(dumpState(runner.host().world(), runner.windowSpace(), runner.pointerCaptured()));
    if (auto r = needArgs(args, 1, "dump [SEL]"); !r.ok()) return r;
    CommandResult result;
    eng::SceneObject* object = select(runner, args[0], result);
    if (object == nullptr) return result;
    return printLine(dumpObject(*object, runner.windowSpace()));
}

CommandResult print(ScriptRunner& runner, const Args& args) {
    size_t consumed = 0;
    // Uses the same queries as expect, so a value can be printed with the words that would test
    // it.
    const QueryResult query = runQuery(runner.host().world(), args, consumed);
    if (!query.error.empty()) return fail(query.error);
    return printLine(query.value);
}

} // namespace

// These names are the words scripts use, so renaming one breaks the scripts that call it.
void addCoreCommands(ScriptRunner& runner) {
    runner.addCommand("wait", wait);
    runner.addCommand("frames", frames);
    runner.addCommand("press", press);
    runner.addCommand("slider", slider);
    runner.addCommand("type", type);
    runner.addCommand("call", call);
    runner.addCommand("expect", expect);
    runner.addCommand("dump", dump);
    runner.addCommand("print", print);
}

} // namespace script
