/*
 * Pins down the copy rules of RunState: copying an owner resets such a member to its defaults,
 * assigning an owner leaves the target's member alone, and converting to or assigning from the
 * plain value type carries the contents across.
 */
#include "platform/engine/RunState.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Progress {
    int finger = -1;
    std::vector<int> taken;
};

struct Owner {
    std::string name;
    eng::RunState<Progress> progress;
};

TEST(RunState, AnOwnersCopyKeepsTheDeclaredFieldsAndStartsTheRunStateFromItsDefaults) {
    Owner original{"left", {}};
    original.progress.finger = 3;
    original.progress.taken.push_back(7);

    const Owner copy = original;
    EXPECT_EQ(copy.name, "left");
    EXPECT_EQ(copy.progress.finger, -1);
    EXPECT_TRUE(copy.progress.taken.empty());
    EXPECT_EQ(original.progress.finger, 3);

    // Assigning an owner leaves the target's run state as it was.
    Owner other{"right", {}};
    other.progress.finger = 5;
    // name goes from right to left, but finger keeps its 5 and does not take the 3 of original.
    other = original;
    EXPECT_EQ(other.name, "left");
    EXPECT_EQ(other.progress.finger, 5);
}

TEST(RunState, TheValueIsCopiedAsItsOwnTypeAndAssignedFromIt) {
    eng::RunState<std::vector<int>> taken;
    taken.push_back(4);
    // Naming the value type asks for the contents, so the 4 comes along.
    const std::vector<int> value = taken;
    EXPECT_EQ(value, std::vector<int>{4});
    taken = std::vector<int>{1, 2};
    EXPECT_EQ(taken.size(), 2u);
    // `auto x = member;` would make an empty copy: it does not compile.
    static_assert(!std::is_convertible_v<const eng::RunState<Progress>&, eng::RunState<Progress>>);
}

} // namespace
