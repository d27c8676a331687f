#pragma once

#include "app/script/ScriptRunner.h"

namespace script {

// Commands that stand for the player's hands and eyes: look, walk to, tap, pick up, drop.
void addPlayerCommands(ScriptRunner& runner);

} // namespace script
