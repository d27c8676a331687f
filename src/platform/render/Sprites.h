#pragma once

#include <imgui.h>

#include <string_view>

namespace render {

// Draws the named picture (visual/Sprites.h) into the rectangle, tinted by `color`. Returns
// false for a name it does not know (the caller draws a plain rectangle then).
bool drawSprite(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 color);

} // namespace render
