/*
 * Checks how a member function named in code is turned into the class and operation names
 * registered for it. The names come from the ClassInfo that FrontDoor builds, and the same kind of
 * binding drives delayed calls, which the last test runs by stepping a world. A member left out of
 * the registration gives an empty operation name and a log entry.
 */
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A base whose operation its derived class registers, under a name that is not the member's,
// and a member nobody registers.
class Door : public eng::Behaviour {
public:
    int opened = 0;
    void open() { ++opened; }
    void unlisted() {}
};

class FrontDoor : public eng::Cloneable<FrontDoor, Door> {
public:
    ENG_CLASS_INFO
    int knocks = 0;
    void knock() { ++knocks; }
    void knockLater() { invoke<&FrontDoor::knock>(0.5f); }
};

const eng::ClassInfo& FrontDoor::staticClassInfo() {
    // open is declared in Door, so &FrontDoor::open has a type that points into Door; registering
    // it here is what gives it a FrontDoor name.
    static const eng::ClassInfo info = eng::ClassInfo::of<FrontDoor>("FrontDoor")
                                           .operation<&FrontDoor::open>("Open")
                                           .operation<&FrontDoor::knock>("Knock");
    return info;
}

TEST(OperationName, IsTheNameTheClassRegisteredForTheMember) {
    EXPECT_EQ(eng::operationName<&FrontDoor::knock>(), (eng::OperationName{"FrontDoor", "Knock"}));
    // An inherited member belongs to the base's type: the class that registers it is named.
    EXPECT_EQ((eng::operationName<&FrontDoor::open, FrontDoor>()), (eng::OperationName{"FrontDoor", "Open"}));
}

TEST(OperationName, OfAMemberTheClassDoesNotRegisterIsEmptyLoggedAndListed) {
    eng::CapturingLogSink log;
    const eng::OperationName unlisted = eng::operationName<&FrontDoor::unlisted, FrontDoor>();
    EXPECT_EQ(unlisted.className, "FrontDoor");
    EXPECT_TRUE(unlisted.operation.empty());
    EXPECT_TRUE(
        log.contains("A binding names a member of FrontDoor that is not one of its registered operations"));

    // Knock is expected here although this test never asks for it: the list also covers bindings
    // made outside this test.
    const std::vector<eng::OperationName> named = eng::operationsBoundInCode();
    EXPECT_NE(std::find(named.begin(), named.end(), eng::OperationName{"FrontDoor", {}}), named.end());
    EXPECT_NE(std::find(named.begin(), named.end(), eng::OperationName{"FrontDoor", "Knock"}), named.end());
}

TEST(OperationName, DelayedCallByMemberRunsTheRegisteredOperation) {
    eng::World world;
    auto& door = world.createObject("Door").addComponent<FrontDoor>();
    door.knockLater();
    world.step(0.25f);
    EXPECT_EQ(door.knocks, 0);
    // The clock goes from 0.25 s, where the call was still pending, to 0.75 s, past the 0.5 s
    // delay.
    world.step(0.5f);
    EXPECT_EQ(door.knocks, 1);
}

} // namespace
