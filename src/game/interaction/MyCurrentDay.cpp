/*
 * Writes the weekday's English name into a label, taking the day from the device's clock and the
 * name from a fixed table that starts at Sunday.
 */
#include "game/interaction/MyCurrentDay.h"

#include "platform/device/DeviceServices.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
}

const eng::ClassInfo& MyCurrentDay::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MyCurrentDay>("MyCurrentDay")
                                           .operation<&MyCurrentDay::UpdateDay>("UpdateDay")
                                           .field<&MyCurrentDay::dayText>("dayText");
    return info;
}

void MyCurrentDay::start() {
    UpdateDay();
}

void MyCurrentDay::UpdateDay() {
    ui::TextLabel* label = dayText.get();
    if (label == nullptr) return;
    // Without a device service in the world the system's local time is used instead, so the label
    // is filled either way.
    const device::DeviceServices* device = world().service<device::DeviceServices>();
    const device::LocalDateTime now = device != nullptr ? device->localNow() : device::systemLocalNow();
    label->text = englishWeekdayName(now.weekday);
}

std::string_view englishWeekdayName(int weekday) {
    const int days = static_cast<int>(kWeekdays.size());
    // C++ remainders keep the sign of the dividend, so adding the length lifts negatives into
    // range: -1 stays -1, then becomes 6, Saturday; 8 becomes 1, then 8, then 1 again, Monday.
    return kWeekdays[static_cast<size_t>(((weekday % days) + days) % days)];
}
