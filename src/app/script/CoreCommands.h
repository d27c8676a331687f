#pragma once

#include "app/script/ScriptRunner.h"

namespace script {

// Commands for time, widgets, operations and checks.
void addCoreCommands(ScriptRunner& runner);

} // namespace script
