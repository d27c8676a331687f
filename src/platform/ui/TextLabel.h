#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/Widget.h"

#include <string>

namespace ui {

// A screen text label. Behaviours write the public fields directly.
//
// `text` may hold any bytes: nothing in the model decodes it. The renderer shows it through
// sanitizeForDisplay (Utf8.h) and clips it to the label's rectangle; the model always keeps
// the full text.
class TextLabel : public eng::Cloneable<TextLabel, Widget> {
public:
    ENG_CLASS_INFO

    std::string text;
    Color color = Color::kBlack;
    float fontSize = 14.0f; // pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wordWrap = true;
};

} // namespace ui
