// findAllWithTag lists every object with the tag that is active in the hierarchy and not about
// to be destroyed, children included, in the order of the hierarchy.
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using eng::SceneObject;
using eng::World;

namespace {

// Shop
//   Shelf (tag Can)
//     Front (tag Can)
//     Back (tag Milk)
//   Aisle
//     Deep (tag Can)
// Street (tag Can)
struct Shop {
    // Has to stay the first member: the references below are initialised from it in order of
    // declaration, each parent before its children.
    World world;
    SceneObject& shop = world.createObject("Shop");
    SceneObject& shelf = world.createObject("Shelf", &shop);
    SceneObject& front = world.createObject("Front", &shelf);
    SceneObject& back = world.createObject("Back", &shelf);
    SceneObject& aisle = world.createObject("Aisle", &shop);
    SceneObject& deep = world.createObject("Deep", &aisle);
    SceneObject& street = world.createObject("Street");
    Shop() {
        // Shop and Aisle stay without the tag, so Deep is found only if the walk goes on through
        // untagged parents.
        for (SceneObject* can : {&shelf, &front, &deep, &street})
            can->setTag("Can");
        back.setTag("Milk");
    }
};

// Joins the names with single spaces, so Shelf and Front give "Shelf Front" and an empty list
// gives an empty string. One string comparison then checks both the members and their order.
std::string namesOf(const std::vector<SceneObject*>& objects) {
    std::string names;
    for (const SceneObject* object : objects)
        names += (names.empty() ? "" : " ") + object->name();
    return names;
}

TEST(FindAllWithTag, ListsTheActiveTaggedObjectsInHierarchyOrder) {
    struct Case {
        const char* name;
        const char* tag;
        // Applied to a newly built Shop before the lookup; an empty lambda leaves the tree as
        // drawn above.
        std::function<void(Shop&)> change;
        const char* found;
    };
    // Switching off Shelf also hides Front, whose own flag is still on, which leaves "Deep
    // Street". The tags "can" and "Ca" find nothing, because neither a difference in case nor a
    // matching beginning counts.
    const std::vector<Case> cases = {
        {"all of them, a parent before its children", "Can", [](Shop&) {}, "Shelf Front Deep Street"},
        {"another tag", "Milk", [](Shop&) {}, "Back"},
        {"an inactive object", "Can", [](Shop& s) { s.front.setActive(false); }, "Shelf Deep Street"},
        {"under an inactive parent", "Can", [](Shop& s) { s.aisle.setActive(false); }, "Shelf Front Street"},
        {"an inactive tagged parent hides its children", "Can", [](Shop& s) { s.shelf.setActive(false); },
         "Deep Street"},
        {"marked for destruction", "Can", [](Shop& s) { s.world.destroy(&s.deep); }, "Shelf Front Street"},
        {"tags are matched whole and by case", "can", [](Shop&) {}, ""},
        {"a tag no object has", "Ca", [](Shop&) {}, ""},
        {"a retagged object", "Can", [](Shop& s) { s.front.setTag("Milk"); }, "Shelf Deep Street"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that an object switched off or retagged in one case does
        // not affect the next.
        Shop shop;
        c.change(shop);
        EXPECT_EQ(namesOf(shop.world.findAllWithTag(c.tag)), c.found);
        // The first of them is the one findWithTag gives.
        const std::vector<SceneObject*> all = shop.world.findAllWithTag(c.tag);
        // The list is tested for emptiness first because front() on an empty vector is undefined;
        // with no match findWithTag has to give null.
        EXPECT_EQ(shop.world.findWithTag(c.tag), all.empty() ? nullptr : all.front());
    }
}

TEST(FindAllWithTag, AnObjectDestroyedAtTheEndOfTheFrameIsGoneAndANewOneIsFound) {
    Shop shop;
    shop.world.destroy(&shop.street);
    // The step carries out the destruction asked for above, so Street is really gone and not
    // merely skipped.
    shop.world.step(testsupport::kFrame);
    // Goes under Aisle after Deep, and with Street gone that makes it the last name in the list.
    SceneObject& added = shop.world.createObject("Added", &shop.aisle);
    added.setTag("Can");
    EXPECT_EQ(namesOf(shop.world.findAllWithTag("Can")), "Shelf Front Deep Added");
}

} // namespace
