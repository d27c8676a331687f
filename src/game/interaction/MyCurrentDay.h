#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace ui {
class TextLabel;
}

// A label with today's weekday, written once when the behaviour starts.
class MyCurrentDay : public eng::Cloneable<MyCurrentDay, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::Ref<ui::TextLabel> dayText;

    void start() override;
    // Shows the English name of the device's current local weekday in dayText.
    void UpdateDay();
};

// "Sunday" for 0 through "Saturday" for 6; other numbers wrap around the week.
std::string_view englishWeekdayName(int weekday);
