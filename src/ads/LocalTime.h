#pragma once

#include "platform/device/LocalDateTime.h"

#include <cstdint>

namespace eng {
class World;
}

// Seconds of a local date and time, counted from 1970-01-01 00:00 of the same clock, so that
// two local times can be compared and a span added.
int64_t localSeconds(const device::LocalDateTime& time);

// The device's local time now, in those seconds; the system's when the world has no device.
int64_t localSecondsNow(const eng::World& world);
