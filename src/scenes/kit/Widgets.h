#pragma once

// The widgets every scene builder makes its screens from, and the named objects under them:
// text labels, buttons with their captions, panels and world-space text.

#include "platform/engine/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace eng {
class SceneObject;
class World;
} // namespace eng
namespace ui {
class Button;
class Panel;
class TextLabel;
class WorldText;
} // namespace ui

namespace scenes {

// --- objects ----------------------------------------------------------------------------------

eng::SceneObject& makeObject(eng::World& world, const std::string& name, eng::SceneObject* parent,
                             eng::Vec3 position = eng::Vec3(0.0f), const std::string& tag = "");
eng::SceneObject& makeHidden(eng::World& world, const std::string& name, eng::SceneObject* parent);

// --- widgets ----------------------------------------------------------------------------------

struct TextStyle {
    float fontSize = 22.0f;
    ui::TextAlignment alignment = ui::TextAlignment::MiddleCenter;
    ui::Color color = ui::Color::kWhite;
    bool wordWrap = true;
};

// A label on an object that already exists (beside an image or a behaviour of its own).
ui::TextLabel& addLabel(eng::SceneObject& object, std::string text, const ui::RectLayout& rect,
                        const TextStyle& style = {});
ui::TextLabel& label(eng::World& world, const std::string& name, eng::SceneObject& parent, std::string text,
                     const ui::RectLayout& rect, const TextStyle& style = {});

// The name of a button's caption, the label child that fills it. The menu's buttons name it
// "Text": scripts and the bots reach those captions by path.
inline constexpr const char* kCaptionName = "Caption";
inline constexpr const char* kMenuCaptionName = "Text";

// The plain look: a white button with a black caption. A `caption` given in full starts from
// TextStyle's own defaults (white, 22 pixels).
struct ButtonStyle {
    ui::Color color = ui::Color::kWhite;
    std::string sprite = {};
    TextStyle caption{20.0f, ui::TextAlignment::MiddleCenter, ui::Color::kBlack};
    float captionInset = 0.0f;
    const char* captionName = kCaptionName;
};

// A button with its caption (none when `caption` is empty).
ui::Button& button(eng::World& world, const std::string& name, eng::SceneObject& parent,
                   const std::string& caption, const ui::RectLayout& rect, const ButtonStyle& style = {});

// The dark see-through backing of the shop's panels.
inline constexpr ui::Color kPanelColor{0.05f, 0.05f, 0.1f, 0.85f};

ui::Panel& panel(eng::World& world, const std::string& name, eng::SceneObject& parent,
                 const ui::RectLayout& rect, bool shown, ui::Color color = kPanelColor);

struct WorldTextStyle {
    float characterSize = 0.1f;
    ui::TextAlignment alignment = ui::TextAlignment::MiddleCenter;
    ui::Color color = ui::Color::kWhite;
};

// World text on an object that already exists (placed and turned by the caller, or beside other
// components of its own).
ui::WorldText& addWorldText(eng::SceneObject& object, std::string text, const WorldTextStyle& style = {});
ui::WorldText& worldText(eng::World& world, const std::string& name, eng::SceneObject& parent,
                         eng::Vec3 position, std::string text, const WorldTextStyle& style = {});

} // namespace scenes
