#pragma once

#include "platform/input/Action.h"

namespace touch {

using InputDevice = input::InputDevice;
using DeviceInUse = input::DeviceInUse;

} // namespace touch
