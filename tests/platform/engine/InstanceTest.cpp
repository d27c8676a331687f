/*
 * Checks that a shared instance pointer follows the latest claim, and that a release clears it
 * only if it still points at the object being released.
 */
#include "platform/engine/Instance.h"

#include <gtest/gtest.h>

namespace {

struct Single {
    static Single* ins;
};
Single* Single::ins = nullptr;

TEST(Instance, TheOldOnesDestructionLeavesTheNewerInstanceInPlace) {
    Single old;
    Single newer;
    eng::claimInstance(Single::ins, &old);
    eng::claimInstance(Single::ins, &newer); // made before the old one goes
    eng::releaseInstance(Single::ins, &old);
    EXPECT_EQ(Single::ins, &newer);
    eng::releaseInstance(Single::ins, &newer);
    EXPECT_EQ(Single::ins, nullptr);
}

} // namespace
