#pragma once

#include "platform/ui/Image.h"

namespace ui {

// An image used as a container for other widgets. Unlike a plain image it catches presses by
// default, so a panel shown over others keeps presses from reaching what lies behind it.
class Panel : public eng::Cloneable<Panel, Image> {
public:
    ENG_CLASS_INFO

    Panel() { raycastTarget = true; }
    Panel(const Panel& other) = default;
};

} // namespace ui
