#pragma once

#include "app/script/ScriptRunner.h"

namespace eng {
class SceneObject;
}

// What a player's hands and eyes do, on a given object. The script commands look, goto, tap,
// pick, drop and drop-on are these with a selector in front; the autoplay calls them directly
// for objects that have no unique name (the customers' item copies).
namespace script::hands {

CommandResult look(ScriptRunner& runner, eng::SceneObject& target);
// Stands on the object's spot and runs one frame, so that its triggers fire.
CommandResult walkTo(ScriptRunner& runner, eng::SceneObject& target);
// A touch that begins at the object's place on the screen; runs two frames.
CommandResult tap(ScriptRunner& runner, eng::SceneObject& target);
CommandResult pick(ScriptRunner& runner, eng::SceneObject& target);
CommandResult drop(ScriptRunner& runner);
CommandResult dropOn(ScriptRunner& runner, eng::SceneObject& target);

} // namespace script::hands
