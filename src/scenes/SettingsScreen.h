#pragma once

#include "platform/engine/Ref.h"

#include <string>

namespace eng {
class SceneObject;
class World;
} // namespace eng
namespace ui {
class Button;
struct RectLayout;
} // namespace ui

namespace scenes {

// The settings panel, hidden, under `parent`: a dim over the whole screen and a window in the
// safe area with the volume, mute, look sensitivity, invert look, shadows and render scale
// controls, Reset and Back ("CloseBtn", bound to Close, which a pad's B presses). While shown it
// takes the pointer from the view. `openedFrom` (if any) hides while it shows.
eng::SceneObject& buildSettingsPanel(eng::World& world, eng::SceneObject& parent, eng::ObjectRef openedFrom,
                                     int sortOrder);
// The "Settings" button that opens `panel`.
ui::Button& settingsButton(eng::World& world, eng::SceneObject& parent, eng::SceneObject& panel,
                           const ui::RectLayout& rect, float fontSize);

} // namespace scenes
