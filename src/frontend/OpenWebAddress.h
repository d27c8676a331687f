#pragma once

#include <string_view>

namespace eng {
class World;
}

namespace frontend {

// Hands `url` to the world's device service to open in the browser, when it is an http or
// https address the device accepts; an empty address, any other address or a world without
// a device opens nothing. Returns whether the device took it. Nothing ever goes to a shell.
bool openWebAddress(eng::World& world, std::string_view url);

} // namespace frontend
