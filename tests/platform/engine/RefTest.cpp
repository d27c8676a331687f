/*
 * Checks how references compare once their target is destroyed and a new object has taken its
 * slot. Two references compare by identity, while a reference and a pointer compare by what the
 * reference resolves to.
 */
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Part : public eng::Cloneable<Part> {};

TEST(References, AStaleReferenceEqualsOnlyItsCopiesEvenOnceItsSlotIsReused) {
    eng::World world;
    eng::SceneObject& first = world.createObject("first");
    Part& firstPart = first.addComponent<Part>();
    const eng::ObjectRef object(first);
    const eng::Ref<Part> part(&firstPart);
    EXPECT_EQ(object, eng::ObjectRef(first));
    EXPECT_EQ(part, eng::Ref<Part>(&firstPart));

    world.destroy(&first);
    // The step lets the destruction take effect, so the slot is free before "second" is created.
    // If the slot were not reused, the comparisons below would prove little.
    world.step(kFrame);
    eng::SceneObject& second = world.createObject("second");
    Part& secondPart = second.addComponent<Part>();
    ASSERT_EQ(second.id().index, object.id().index) << "the new object takes the freed slot";
    const eng::ObjectRef fresh(second);
    const eng::Ref<Part> freshPart(&secondPart);

    EXPECT_NE(object, fresh);
    EXPECT_NE(part, freshPart);
    // Stale and empty references both resolve to null, yet they are not equal to each other.
    EXPECT_NE(object, eng::ObjectRef());
    EXPECT_NE(part, eng::Ref<Part>());
    EXPECT_EQ(object, eng::ObjectRef(object));
    EXPECT_EQ(part, eng::Ref<Part>(part));
    EXPECT_TRUE(object == nullptr) << "against a pointer, what it resolves to";
    EXPECT_TRUE(part == nullptr);
    EXPECT_TRUE(fresh == &second);
    EXPECT_TRUE(freshPart == &secondPart);
}

} // namespace
