#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string_view>

namespace ui {
class TextLabel;
}

// The line that tells the cashier the next act of a sale while a customer stands at the
// counter: scan the items, take the cash, give the change. The mission's own text stays the
// counter's mission meanwhile; the line shows apart from the mission panel, and only while that
// panel is away. When a customer comes to the counter the panel is put away (it would lie over
// the customer's face), and the recall button brings it back.
class CounterHint : public eng::Cloneable<CounterHint, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr std::string_view kScan = "Scan each item on the counter";
    static constexpr std::string_view kCash = "Take the customer's cash";
    static constexpr std::string_view kChange = "Give the change on the pad";

    eng::ObjectRef line; // shown while there is an act to tell
    eng::Ref<ui::TextLabel> label;
    eng::ObjectRef missionPanel;
    eng::ObjectRef stepsAsideFor; // while it shows (the pause panel) the line hides

    enum class Act : uint8_t { None, Scan, Cash, Change };
    // The act the sale at the counter waits for now.
    static Act currentAct();

    void update() override;

private:
    Act shownAct_ = Act::None;
};
