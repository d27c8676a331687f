// A const world hands out const objects only: its visits and lookups see the same objects, in
// the same order, as those of a mutable world, and a caller that changes what it finds needs a
// mutable world.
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

// Takes a mutable reference, so it cannot be called with a const object. Reads below accepts both
// kinds, which lets the pair tell apart a world that hands out const objects from one that does
// not.
struct Changes {
    void operator()(SceneObject& object) const { object.setActive(false); }
};
struct Reads {
    void operator()(const SceneObject& object) const { (void)object.name(); }
};

// With W as const World the parameter is a const reference, so the const overload is the one
// tested. A requires expression only sees errors in the declaration of the call, so forEachObject
// has to reject a wrong visitor in its signature; an error inside its body would stop the build
// instead of giving false.
template <class W, class Visit>
concept CanVisitEachObject = requires(W& world, Visit visit) {
    world.forEachObject(visit);
};
template <class W, class Visit>
concept CanVisitEachFindable = requires(W& world, Visit visit) {
    world.forEachFindable(visit);
};

static_assert(CanVisitEachObject<World, Changes> && CanVisitEachObject<World, Reads>);
// The negated half is the real check: a visitor that changes objects must not even compile against
// a const world.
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
    // Declared first because the initialisers below call it, and members are initialised in order
    // of declaration. Each parent likewise has to come before its children.
    World world;
    SceneObject& shop = world.createObject("Shop");
    SceneObject& shelf = world.createObject("Shelf", &shop);
    SceneObject& front = world.createObject("Front", &shelf);
    SceneObject& aisle = world.createObject("Aisle", &shop);
    SceneObject& deep = world.createObject("Deep", &aisle);
    SceneObject& street = world.createObject("Street");
    // Only marks Aisle. No test here steps the world, so Aisle and Deep stay in it, marked, for
    // the whole test.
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
    // Parents come before their children, and the marked Aisle is still visited. The findable walk
    // below drops Aisle and also Deep, which was never marked itself but sits under a marked
    // object.
    EXPECT_EQ(mutableAll, "Shop Shelf Front Aisle Deep Street ");
    EXPECT_EQ(constAll, mutableAll);
    EXPECT_EQ(mutableFindable, "Shop Shelf Front Street ");
    EXPECT_EQ(constFindable, mutableFindable);
}

TEST(ConstWorld, FindsTheSameObjects) {
    Shop shop;
    shop.front.setTag("Can");
    // Tagged although it cannot be found, so that a lookup which forgot to skip the marked branch
    // would return one object too many.
    shop.deep.setTag("Can");
    shop.street.setTag("Can");
    const World& readOnly = shop.world;
    // decltype does not run the call, so these lines check the return types at compile time only.
    static_assert(std::is_same_v<decltype(readOnly.find("")), const SceneObject*>);
    static_assert(std::is_same_v<decltype(readOnly.findWithTag("")), const SceneObject*>);
    static_assert(std::is_same_v<decltype(readOnly.findAllWithTag("")), std::vector<const SceneObject*>>);
    static_assert(std::is_same_v<decltype(shop.world.find("")), SceneObject*>);

    // Covers a full path, bare names at different depths, an object under a marked one, a marked
    // one by path, and a name that does not exist.
    for (const char* name : {"Shop/Shelf/Front", "Front", "Street", "Deep", "Shop/Aisle", "Nothing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readOnly.find(name), shop.world.find(name));
    }
    EXPECT_EQ(readOnly.find("Shop/Shelf/Front"), &shop.front);
    EXPECT_EQ(readOnly.find("Deep"), nullptr) << "under an object on its way out";
    for (const char* tag : {"Can", "Untagged", "Milk"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(readOnly.findWithTag(tag), shop.world.findWithTag(tag));
        const std::vector<SceneObject*> all = shop.world.findAllWithTag(tag);
        // Vectors of SceneObject* and of const SceneObject* are different types with no comparison
        // between them, so the list is copied into the const kind first.
        EXPECT_EQ(readOnly.findAllWithTag(tag), std::vector<const SceneObject*>(all.begin(), all.end()));
    }
    EXPECT_EQ(readOnly.findAllWithTag("Can"), (std::vector<const SceneObject*>{&shop.front, &shop.street}));
}

TEST(ConstWorld, FindsTheSameComponent) {
    Shop shop;
    const World& readOnly = shop.world;
    static_assert(std::is_same_v<decltype(readOnly.findComponent<eng::Camera>()), const eng::Camera*>);
    EXPECT_EQ(readOnly.findComponent<eng::Camera>(), nullptr);
    shop.deep.addComponent<eng::Camera>(); // under an object on its way out
    EXPECT_EQ(readOnly.findComponent<eng::Camera>(), nullptr);
    shop.street.addComponent<eng::Camera>(); // added first, but later in the hierarchy
    eng::Camera& onShelf = shop.shelf.addComponent<eng::Camera>();
    // The search follows the hierarchy and not the order of adding: Shelf lies under Shop, which
    // comes before Street.
    EXPECT_EQ(readOnly.findComponent<eng::Camera>(), &onShelf);
    EXPECT_EQ(shop.world.findComponent<eng::Camera>(), &onShelf);
}

TEST(ConstWorld, TheMainCameraIsTheSameCamera) {
    World world;
    const World& readOnly = world;
    EXPECT_EQ(eng::Camera::main(readOnly), nullptr);
    // An untagged camera that comes earlier in the hierarchy. The tag on Eye has to decide, not
    // the position.
    world.createObject("Side").addComponent<eng::Camera>();
    SceneObject& eye = world.createObject("Eye");
    eye.setTag("MainCamera");
    eng::Camera& camera = eye.addComponent<eng::Camera>();
    static_assert(std::is_same_v<decltype(eng::Camera::main(readOnly)), const eng::Camera*>);
    EXPECT_EQ(eng::Camera::main(readOnly), &camera);
    EXPECT_EQ(eng::Camera::main(world), &camera);
}

TEST(ConstWorld, HandsOutItsServicesAsConst) {
    struct Clock {
        int ticks = 0;
    };
    World world;
    const World& readOnly = world;
    static_assert(std::is_same_v<decltype(readOnly.service<Clock>()), const Clock*>);
    static_assert(std::is_same_v<decltype(world.service<Clock>()), Clock*>);
    EXPECT_EQ(readOnly.service<Clock>(), nullptr);
    Clock clock;
    world.setService<Clock>(&clock);
    EXPECT_EQ(readOnly.service<Clock>(), &clock);
    world.service<Clock>()->ticks = 3;
    EXPECT_EQ(readOnly.service<Clock>()->ticks, 3);
    // Clears the entry while the clock still exists. The clock is declared after the world and is
    // therefore destroyed before it.
    world.setService<Clock>(nullptr);
    EXPECT_EQ(readOnly.service<Clock>(), nullptr);
}

} // namespace
