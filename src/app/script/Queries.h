#pragma once

#include "app/script/WindowSpace.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class SceneObject;
class World;
} // namespace eng

namespace script {

// The values a script can ask for (`expect QUERY ...`, `dump`). Each gives text, or an error.
struct QueryResult {
    std::string value;
    std::string error;
};

// `words` holds the query name and its argument, if it takes one (setting KEY, active SEL, text SEL).
QueryResult runQuery(eng::World& world, const std::vector<std::string>& words, size_t& consumed);
// Whether a query takes an argument.
bool queryTakesArgument(std::string_view name);

// One line of JSON with every argument-free query, the paths of every active panel, the camera
// and what it looks at, the ads on the screen (rectangles in `space`'s window pixels) and
// whether the window holds the pointer.
std::string dumpState(eng::World& world, const WindowSpace& space, bool pointerCaptured);
// One line of JSON describing one object, and where it is on the screen when it is a widget.
std::string dumpObject(eng::SceneObject& object, const WindowSpace& space);

// The text of an object's label, 3D text, input field or (first) child label.
std::optional<std::string> textOf(eng::SceneObject& object);

} // namespace script
