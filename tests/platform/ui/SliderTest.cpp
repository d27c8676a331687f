/*
 * Checks how a slider settles on a value and when it tells its listeners. A value passes through
 * the range and the optional rounding first, and listeners hear of it only if the result differs
 * from the current one. That comparison also ends the chain when a listener sets the value again
 * from inside its own call.
 */
#include "Counter.h"

#include "platform/engine/World.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct SliderTest : ::testing::Test {
    eng::World world;
    ui::Slider& slider = world.createObject("Slider").addComponent<ui::Slider>();
    std::vector<float> seen;

    void listen() {
        slider.onValueChanged.addListener([this](float v) { seen.push_back(v); });
    }
};

struct ClampCase {
    float min, max;
    bool whole;
    float input, expected;
};

// A new slider is made for each case, so no range or value carries over. The backwards range of 10
// to 0 behaves as 0 to 10, so 20 ends at 10.
TEST_F(SliderTest, SetValueClampsAndRoundsToWholeNumbers) {
    const ClampCase cases[] = {
        {0.01f, 10.0f, false, 2.11f, 2.11f},
        {0.01f, 10.0f, false, 12.0f, 10.0f},
        {0.01f, 10.0f, false, -3.0f, 0.01f},
        {0.0f, 10.0f, true, 2.5f, 2.0f}, // halves to even
        {0.0f, 10.0f, true, 3.5f, 4.0f},
        {0.0f, 10.0f, true, 3.4f, 3.0f},
        {0.5f, 3.5f, true, 0.6f, 1.0f}, // the nearest whole number inside the range
        {0.5f, 3.5f, true, 3.49f, 3.0f},
        {10.0f, 0.0f, false, 20.0f, 10.0f}, // range given backwards
        {0.0f, 1.0f, false, std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const ClampCase& c : cases) {
        ui::Slider& s = world.createObject("s").addComponent<ui::Slider>();
        s.setMinValue(c.min);
        s.setMaxValue(c.max);
        s.setWholeNumbers(c.whole);
        s.setValue(c.input);
        EXPECT_FLOAT_EQ(s.value(), c.expected)
            << c.min << ".." << c.max << " whole=" << c.whole << " in=" << c.input;
    }
}

TEST_F(SliderTest, NotifiesEachChangeOnceAndNothingForTheSameValue) {
    slider.setMaxValue(10.0f);
    listen();
    slider.setValue(2.0f);
    slider.setValue(2.0f);
    slider.setValue(20.0f); // clamps to 10
    slider.setValue(10.0f); // already 10 after clamping
    // Moves the value silently, and the NaN after it is ignored: the value stays 5 and neither
    // call adds an entry.
    slider.setValueWithoutNotify(5.0f);
    slider.setValue(std::nanf(""));
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 10.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 5.0f);
}

TEST_F(SliderTest, NarrowingTheRangeMovesTheValueAndNotifies) {
    slider.setMaxValue(10.0f);
    slider.setValue(8.0f);
    // Listening starts only after the setup, so the changes made above do not appear in the list.
    listen();
    // Pulls the value from 8 down to 5. Widening the range afterwards does not bring the 8 back.
    slider.setMaxValue(5.0f);
    slider.setMaxValue(6.0f); // the value stays 5: no notification
    slider.setWholeNumbers(true);
    EXPECT_EQ(seen, (std::vector<float>{5.0f}));
}

TEST_F(SliderTest, ListenerThatSnapsTheValueEndsWhenTheValueStopsChanging) {
    slider.setMinValue(0.01f);
    slider.setMaxValue(10.0f);
    int calls = 0;
    slider.onValueChanged.addListener([&](float v) {
        ++calls;
        // On failure this returns from the lambda before setValue, so an endless chain stops here
        // instead of overflowing the stack.
        ASSERT_LT(calls, 10) << "the snap chain does not end";
        const float snapped = std::nearbyint(v / 0.01f) * 0.01f;
        // Calls this listener again from within itself. 2.1234 snaps to 212 * 0.01, about 2.12;
        // the nested call works out the same number, so nothing changes and no third call follows.
        slider.setValue(snapped);
    });
    slider.setValue(2.1234f);
    EXPECT_EQ(calls, 2); // the dragged value, then the snapped one, which snaps to itself
    EXPECT_FLOAT_EQ(slider.value(), std::nearbyint(2.1234f / 0.01f) * 0.01f);
}

TEST_F(SliderTest, PersistentCallsRunBeforeRuntimeListeners) {
    std::vector<std::string> journal;
    auto& target = world.createObject("Target").addComponent<Counter>();
    target.journal = &journal;
    // Added before the persistent call, so the journal's order cannot come from the order of
    // adding.
    slider.onValueChanged.addListener([&](float) { journal.push_back("runtime"); });
    slider.onValueChanged.addPersistent<&Counter::Hit>(&target.object());
    slider.setValue(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"persistent:Target", "runtime"}));
}

} // namespace
