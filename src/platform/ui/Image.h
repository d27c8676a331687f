#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

#include <string>

namespace ui {

// A filled rectangle, tinted by `color`, optionally showing the sprite the renderer knows by
// the name `sprite` (empty: a plain colour).
class Image : public eng::Cloneable<Image, Widget> {
public:
    ENG_CLASS_INFO

    Color color = Color::kWhite;
    std::string sprite;
};

// An image used as a container for other widgets. Unlike a plain image it catches presses by
// default, so a panel shown over others keeps presses from reaching what lies behind it.
class Panel : public eng::Cloneable<Panel, Image> {
public:
    ENG_CLASS_INFO

    Panel() { raycastTarget = true; }
    Panel(const Panel& other) = default;
};

} // namespace ui
