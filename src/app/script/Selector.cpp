/*
 * Turns a script's text into a scene object, or into null with a reason. A leading '@' reads an
 * object field of a component through its class description, a '/' anywhere else means a path
 * lookup, and other text is a name that exactly one object must have. Nothing is cached: the scene
 * is searched anew on each call.
 */
#include "app/script/Selector.h"

#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <charconv>
#include <fmt/format.h>

namespace script {

namespace {

constexpr std::string_view kManagerClass = "MySuperMarketGameManager";

// The walk goes on after a match, so later objects return at once and the first match is kept.
// Names are compared with the component's own class, so naming a base class does not find a
// derived one.
eng::Component* firstComponentOfClass(eng::World& world, std::string_view className) {
    eng::Component* found = nullptr;
    world.forEachFindable([&](eng::SceneObject& object) {
        if (found != nullptr) return;
        for (auto* component : object.components()) {
            if (component->classInfo().name() == className) {
                found = component;
                return;
            }
        }
    });
    return found;
}

// Takes the selector without its '@' and cuts it at the first '.', then at the first '['.
// Shop.items[2] gives class Shop, field items and index 2; plain items gives the manager class and
// index 0.
eng::SceneObject* resolveField(eng::World& world, std::string_view selector, std::string& error) {
    std::string_view className = kManagerClass;
    std::string_view fieldPart = selector;
    if (const size_t dot = selector.find('.'); dot != std::string_view::npos) {
        className = selector.substr(0, dot);
        fieldPart = selector.substr(dot + 1);
    }
    size_t index = 0;
    bool indexed = false;
    std::string_view fieldName = fieldPart;
    if (const size_t open = fieldPart.find('['); open != std::string_view::npos) {
        if (fieldPart.back() != ']') {
            error = fmt::format("'{}': an index is written [i]", selector);
            return nullptr;
        }
        // Minus two drops both brackets: in items[2], open is 5 and the size 8, leaving one digit.
        // The number must use up all the text, so [], [-1] and [2x] are refused.
        const std::string_view digits = fieldPart.substr(open + 1, fieldPart.size() - open - 2);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec != std::errc() || ptr != digits.data() + digits.size()) {
            error = fmt::format("'{}': the index is not a whole number", selector);
            return nullptr;
        }
        indexed = true;
        fieldName = fieldPart.substr(0, open);
    }
    eng::Component* component = firstComponentOfClass(world, className);
    if (component == nullptr) {
        error = fmt::format("no behaviour of class {} in the scene", className);
        return nullptr;
    }
    const eng::ClassInfo::ReferenceField* field = component->classInfo().findField(fieldName);
    if (field == nullptr) {
        error = fmt::format("{} has no object field named {}", className, fieldName);
        return nullptr;
    }
    const size_t count = field->count(*component);
    // Also catches an empty list when no index was written, since index is then 0.
    if (index >= count) {
        error = fmt::format("{}.{} has {} {}", className, fieldName, count, count == 1 ? "entry" : "entries");
        if (indexed) error += fmt::format(", no index {}", index);
        return nullptr;
    }
    eng::SceneObject* object = field->get(*component, index);
    if (object == nullptr) error = fmt::format("{}.{} refers to nothing", className, fieldPart);
    return object;
}

} // namespace

eng::SceneObject* resolveSelector(eng::World& world, std::string_view selector, std::string& error) {
    // A message left from an earlier call would otherwise outlive a successful one.
    error.clear();
    if (selector.empty()) {
        error = "an object selector is empty";
        return nullptr;
    }
    if (selector.front() == '@') return resolveField(world, selector.substr(1), error);
    if (selector.find('/') != std::string_view::npos) {
        eng::SceneObject* object = world.find(selector);
        if (object == nullptr) error = fmt::format("no object at path {}", selector);
        return object;
    }
    eng::SceneObject* found = nullptr;
    int matches = 0;
    world.forEachFindable([&](eng::SceneObject& object) {
        if (object.name() == selector) {
            if (found == nullptr) found = &object;
            // Counting goes on past the first match, because a shared name is refused rather than
            // settled by scene order.
            ++matches;
        }
    });
    if (matches == 0) error = fmt::format("no object named {}", selector);
    if (matches > 1) {
        error = fmt::format("{} objects are named {}; use a path", matches, selector);
        return nullptr;
    }
    return found;
}

} // namespace script
