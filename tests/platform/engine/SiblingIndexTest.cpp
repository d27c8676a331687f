// setSiblingIndex moves an object within its parent's children (or the roots) and changes nothing
// else: a carried box is put first under the hold point this way.
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::SceneObject;
using eng::World;

namespace {

// One-letter names joined in order let a whole sibling order be compared as one string, such as
// "dabc".
std::string namesOf(eng::ConstObjectList objects) {
    std::string names;
    for (const SceneObject* object : objects)
        names += object->name();
    return names;
}

TEST(SiblingIndex, MovesTheChildToItsNewPlaceAmongItsSiblings) {
    struct Case {
        const char* name;
        const char* moved;
        size_t index;
        const char* order;
    };
    // index is the place the object ends up at, counted with it taken out of the list: moving a to
    // 2 leaves bcd and puts a back in as bcad. An index past the end, such as 99, means the last
    // place.
    for (const Case& c :
         {Case{"last to first", "d", 0, "dabc"}, Case{"first to the middle", "a", 2, "bcad"},
          Case{"first to the last index", "a", 3, "bcda"}, Case{"to its own place", "c", 2, "abcd"},
          Case{"past the end goes last", "b", 99, "acdb"}}) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& hold = world.createObject("hold");
        // The parent is off the origin and the children sit at z 0 to 3 in its space, so a lost
        // parent or a mixed-up pose would change the position compared afterwards.
        hold.setPosition({1.0f, 2.0f, 3.0f});
        for (const char* name : {"a", "b", "c", "d"})
            world.createObject(name, &hold).setLocalPosition({0.0f, 0.0f, static_cast<float>(name[0] - 'a')});
        SceneObject& moved = *hold.findChild(c.moved);
        const eng::Vec3 before = moved.position();

        moved.setSiblingIndex(c.index);
        EXPECT_EQ(namesOf(hold.children()), c.order);
        EXPECT_EQ(moved.parent(), &hold);
        EXPECT_EQ(moved.position(), before) << "the pose stays";
        EXPECT_EQ(world.find(std::string("hold/") + c.moved), &moved);
    }
}

TEST(SiblingIndex, OrdersRootsAsWellAndSearchesMeetTheFirst) {
    World world;
    SceneObject& first = world.createObject("Box");
    SceneObject& second = world.createObject("Box");
    first.setTag("Carried");
    second.setTag("Carried");
    // Creation order decides at first; without this check the later one could pass with no move.
    ASSERT_EQ(world.find("Box"), &first);
    second.setSiblingIndex(0);
    EXPECT_EQ(world.find("Box"), &second);
    EXPECT_EQ(world.findWithTag("Carried"), &second);
    // The order matters here: the list follows the roots from front to back.
    EXPECT_EQ(world.findAllWithTag("Carried"), (std::vector<SceneObject*>{&second, &first}));
}

} // namespace
