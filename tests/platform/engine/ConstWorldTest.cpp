// A const world hands out const objects only: its visits and lookups see the same objects, in
// the same order, as those of a mutable world, and a caller that changes what it finds needs a
// mutable world.
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using eng::SceneObject;
using eng::World;

namespace {

struct Changes {
    void operator()(SceneObject& object) const { object.setActive(false); }
};
struct Reads {
    void operator()(const SceneObject& object) const { (void)object.name(); }
};

template <class W, class Visit>
concept CanVisitEachObject = requires(W& world, Visit visit) {
    world.forEachObject(visit);
};
template <class W, class Visit>
concept CanVisitEachFindable = requires(W& world, Visit visit) {
    world.forEachFindable(visit);
};

static_assert(CanVisitEachObject<World, Changes> && CanVisitEachObject<World, Reads>);
static_assert(!CanVisitEachObject<const World, Changes> && CanVisitEachObject<const World, Reads>);
static_assert(CanVisitEachFindable<World, Changes> && CanVisitEachFindable<World, Reads>);
static_assert(!CanVisitEachFindable<const World, Changes> && CanVisitEachFindable<const World, Reads>);

// Shop
//   Shelf
//     Front
//   Aisle (destroyed at the end of the frame)
//     Deep
// Street
struct Shop {
    World world;
    SceneObject& shop = world.createObject("Shop");
    SceneObject& shelf = world.createObject("Shelf", &shop);
    SceneObject& front = world.createObject("Front", &shelf);
    SceneObject& aisle = world.createObject("Aisle", &shop);
    SceneObject& deep = world.createObject("Deep", &aisle);
    SceneObject& street = world.createObject("Street");
    Shop() { world.destroy(&aisle); }
};

TEST(ConstWorld, VisitsTheSameObjectsInTheSameOrder) {
    Shop shop;
    const World& readOnly = shop.world;
    std::string mutableAll, constAll, mutableFindable, constFindable;
    shop.world.forEachObject([&](SceneObject& object) { mutableAll += object.name() + " "; });
    readOnly.forEachObject([&](const SceneObject& object) { constAll += object.name() + " "; });
    shop.world.forEachFindable([&](SceneObject& object) { mutableFindable += object.name() + " "; });
    readOnly.forEachFindable([&](const SceneObject& object) { constFindable += object.name() + " "; });
    EXPECT_EQ(mutableAll, "Shop Shelf Front Aisle Deep Street ");
    EXPECT_EQ(constAll, mutableAll);
    EXPECT_EQ(mutableFindable, "Shop Shelf Front Street ");
    EXPECT_EQ(constFindable, mutableFindable);
}

} // namespace
