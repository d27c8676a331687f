// An object's children and components, and a world's roots: a const owner hands out const
// pointers, and a view reads the owner's list as it is now, not as it was when taken.
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using eng::SceneObject;
using eng::World;

namespace {

// The exact type that reading through an iterator gives. Had the iterator returned a reference to
// the stored pointer, the type would end in & and the checks below would fail, so callers cannot
// replace an entry of the list.
template <class View> using Element = decltype(*std::declval<View>().begin());

static_assert(std::is_same_v<Element<eng::ObjectList>, SceneObject*>);
static_assert(std::is_same_v<Element<eng::ConstObjectList>, const SceneObject*>);
static_assert(std::is_same_v<Element<eng::ComponentList>, eng::Component*>);
static_assert(std::is_same_v<Element<eng::ConstComponentList>, const eng::Component*>);
// The constness of the owner chooses the overload, and with it the kind of view.
static_assert(std::is_same_v<decltype(std::declval<const SceneObject&>().children()), eng::ConstObjectList>);
static_assert(
    std::is_same_v<decltype(std::declval<const SceneObject&>().components()), eng::ConstComponentList>);
static_assert(std::is_same_v<decltype(std::declval<SceneObject&>().children()), eng::ObjectList>);
static_assert(std::is_same_v<decltype(std::declval<SceneObject&>().components()), eng::ComponentList>);
// Constness can be added but not removed; the opposite conversion is used further down, where a
// mutable shop's children go into a ConstObjectList.
static_assert(!std::is_convertible_v<eng::ConstObjectList, eng::ObjectList>);

TEST(ListView, ReadsTheListAsItIsNow) {
    World world;
    SceneObject& shelf = world.createObject("Shelf");
    // Both views are taken while the lists are empty and are not taken again, so what they show
    // later comes from the owner.
    const auto children = shelf.children();
    const auto components = shelf.components();
    EXPECT_TRUE(children.empty());
    EXPECT_TRUE(components.empty());

    // Enough additions that the lists move in memory.
    std::vector<SceneObject*> made;
    // Grows both lists together, so a view that had kept the address of the old elements would now
    // read freed memory.
    for (int i = 0; i < 40; ++i) {
        made.push_back(&world.createObject("Slot" + std::to_string(i), &shelf));
        shelf.addComponent<eng::Camera>();
    }
    // Stops the test on a wrong size, because the indexing below relies on it.
    ASSERT_EQ(children.size(), made.size());
    EXPECT_EQ(components.size(), made.size());
    EXPECT_EQ(children[0], made.front());
    EXPECT_EQ(children[made.size() - 1], made.back());
    std::vector<SceneObject*> walked(children.begin(), children.end());
    EXPECT_EQ(walked, made);
    EXPECT_EQ(components[3], shelf.components()[3]);
}

TEST(ListView, AConstOwnerSeesTheSameObjectsInTheSameOrder) {
    World world;
    SceneObject& shop = world.createObject("Shop");
    // Made between Shop and its children, yet it is a root and must not turn up among them.
    SceneObject& street = world.createObject("Street");
    SceneObject& counter = world.createObject("Counter", &shop);
    SceneObject& door = world.createObject("Door", &shop);
    eng::Camera& camera = shop.addComponent<eng::Camera>();

    const SceneObject& readOnly = shop;
    const eng::ConstObjectList fromMutable = shop.children();
    ASSERT_EQ(readOnly.children().size(), 2u);
    EXPECT_EQ(readOnly.children()[0], &counter);
    EXPECT_EQ(readOnly.children()[1], &door);
    EXPECT_EQ(fromMutable[1], &door);
    ASSERT_EQ(readOnly.components().size(), 1u);
    EXPECT_EQ(readOnly.components()[0], &camera);

    const World& readOnlyWorld = world;
    // The begin and end come from two separate calls of roots(), so iterators of different views
    // of the same list have to work as a pair.
    std::vector<const SceneObject*> roots(readOnlyWorld.roots().begin(), readOnlyWorld.roots().end());
    EXPECT_EQ(roots, (std::vector<const SceneObject*>{&shop, &street}));
}

} // namespace
