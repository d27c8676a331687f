/*
 * Checks that a label receives the English name of the local weekday, read from the device service
 * if one is registered and otherwise from the system clock. The clock has to be set before the
 * world is built and stepped, because the label is filled by the end of the first frame and then
 * left alone. The function that turns a number into a name is also checked by itself.
 */
#include "game/interaction/MyCurrentDay.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using testsupport::kFrame;

class MyCurrentDayTest : public ::testing::Test {
protected:
    // Passing false leaves the device service unregistered, which is how the fallback to the
    // system clock is reached.
    void build(bool withDevice = true) {
        if (withDevice) world.setService<device::DeviceServices>(&device);
        world.build([&] {
            eng::SceneObject& object = world.createObject("Day");
            label = &object.addComponent<ui::TextLabel>();
            object.addComponent<MyCurrentDay>().dayText = label;
        });
        world.step(kFrame);
    }

    eng::World world;
    device::HeadlessDevice device;
    ui::TextLabel* label = nullptr;
};

TEST_F(MyCurrentDayTest, ShowsTheEnglishNameOfTheLocalWeekday) {
    // 1 January 2023 was a Sunday.
    const std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
    for (int day = 0; day < 7; ++day) {
        device.setLocalNow(device::makeLocalDateTime(2023, 1, 1 + day, 12));
        // A label keeps its first day, so each weekday gets a world of its own. For day = 3 the
        // clock says 4 January, a Wednesday, which is names[3].
        eng::World fresh;
        fresh.setService<device::DeviceServices>(&device);
        ui::TextLabel* shown = nullptr;
        fresh.build([&] {
            eng::SceneObject& object = fresh.createObject("Day");
            shown = &object.addComponent<ui::TextLabel>();
            object.addComponent<MyCurrentDay>().dayText = shown;
        });
        fresh.step(kFrame);
        EXPECT_EQ(shown->text, names[static_cast<size_t>(day)]);
    }
}

TEST_F(MyCurrentDayTest, TheLabelIsWrittenOnceAndKeepsItsDayPastMidnight) {
    device::LocalDateTime now = device::makeLocalDateTime(2023, 1, 1, 23, 59, 58); // a Sunday
    // The clock captures `now` by reference, so assigning to that variable later moves the time
    // the device reports.
    device.setClock([&now] { return now; });
    build();
    EXPECT_EQ(label->text, "Sunday");
    now = device::makeLocalDateTime(2023, 1, 2, 0, 0, 5);
    // Sunday is 0, so 1 is Monday. Without this check the test could pass simply because the clock
    // had never reached the next day.
    ASSERT_EQ(now.weekday, 1);
    testsupport::stepFrames(world, 600);
    EXPECT_EQ(label->text, "Sunday");
}

TEST_F(MyCurrentDayTest, WithoutADeviceServiceTheSystemClockIsUsed) {
    build(false);
    bool known = false;
    // The real date is not known to the test, so any of the seven names is accepted.
    for (int day = 0; day < 7; ++day)
        known = known || label->text == englishWeekdayName(day);
    EXPECT_TRUE(known) << label->text;
}

// The number is reduced to 0 to 6: 10 becomes 3, and -1 becomes 6. A plain % would leave -1
// negative in C++, so negative numbers need their own care.
TEST(EnglishWeekdayNameTest, OutOfRangeNumbersWrapAroundTheWeek) {
    EXPECT_EQ(englishWeekdayName(-1), "Saturday");
    EXPECT_EQ(englishWeekdayName(7), "Sunday");
    EXPECT_EQ(englishWeekdayName(10), "Wednesday");
}

} // namespace
