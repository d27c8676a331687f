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

} // namespace ui
