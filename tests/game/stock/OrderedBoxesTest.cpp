/*
 * Exercises the single string setting that holds the state of ordered boxes, one letter per kind
 * in the order soda, milk, crackerz. Tests write through setState or straight into the store and
 * read back through stateOf. The store is global, so the fixture installs an empty in-memory one
 * for each test.
 */
#include "game/stock/OrderedBoxes.h"
#include "game/flow/PrefsKeys.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ordered_boxes::Kind;
using ordered_boxes::State;

class OrderedBoxesTest : public ::testing::Test {
protected:
    OrderedBoxesTest() { settings::installStore(settings::SettingsStore::openInMemory()); }
    ~OrderedBoxesTest() override { settings::uninstallStore(); }
};

TEST_F(OrderedBoxesTest, StatesPerKindAndTheEndOfABatch) {
    EXPECT_EQ(ordered_boxes::stateOf(Kind::Milk), State::None) << "no setting: nothing paid for";
    ordered_boxes::setState(Kind::Sodacan, State::OnShelves);
    ordered_boxes::setState(Kind::Milk, State::Outside);
    EXPECT_EQ(settings::store().getString(prefs::kOrderedBoxes), "sw-");
    // Drops s but keeps w: from "sw-", soda falls back to None and milk stays Outside.
    ordered_boxes::forgetStocked();
    EXPECT_EQ(ordered_boxes::stateOf(Kind::Sodacan), State::None);
    EXPECT_EQ(ordered_boxes::stateOf(Kind::Milk), State::Outside) << "a box still outside is not sold";
}

TEST_F(OrderedBoxesTest, LettersNoVersionWritesReadAsNone) {
    struct Case {
        std::string stored;
        State soda, milk, crackerz;
    };
    // Kinds past the end of a short string read as None, W is not w, and extra letters are
    // ignored. The explicit length 3 keeps the embedded NUL, so crackerz still gets its w.
    const Case cases[] = {
        {"", State::None, State::None, State::None},
        {"w", State::Outside, State::None, State::None},
        {"xWs", State::None, State::None, State::OnShelves},
        {std::string("s\0w", 3), State::OnShelves, State::None, State::Outside},
        {"wwwwww", State::Outside, State::Outside, State::Outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        settings::store().setString(prefs::kOrderedBoxes, c.stored);
        EXPECT_EQ(ordered_boxes::stateOf(Kind::Sodacan), c.soda);
        EXPECT_EQ(ordered_boxes::stateOf(Kind::Milk), c.milk);
        EXPECT_EQ(ordered_boxes::stateOf(Kind::Crackerz), c.crackerz);
    }
}

} // namespace
