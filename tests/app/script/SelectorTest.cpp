/*
 * Checks how a selector's text is turned into a scene object: by path, by bare name, or with @
 * through a field of a behaviour, optionally with its class and an index. The fixture builds one
 * small world, and its resolve() passes each selector to script::resolveSelector, which returns
 * the object or null and puts the reason for a failure in the shared error text. That text has to
 * be read before the next call.
 */
#include "app/script/Selector.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

namespace {

class SelectorTest : public testsupport::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        world.build([&] {
            eng::SceneObject& shop = world.createObject("Shop");
            eng::SceneObject& counter = world.createObject("Counter", &shop);
            // The bag lies two levels down, so a bare "Bag" has to search below the roots. The two
            // Twins have different parents, which makes their name ambiguous while their paths
            // stay distinct.
            bag = &world.createObject("Bag", &counter);
            world.createObject("Twin", &shop);
            world.createObject("Twin", &counter);
            auto& manager = world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            manager.Counter_bag = bag;
            first = &world.createObject("BadgeA");
            second = &world.createObject("BadgeB");
            manager.Price_badges = {first, second};
        });
    }

    eng::SceneObject* resolve(const char* selector) {
        return script::resolveSelector(world, selector, error);
    }

    eng::World world;
    eng::SceneObject* bag = nullptr;
    eng::SceneObject* first = nullptr;
    eng::SceneObject* second = nullptr;
    std::string error;
};

TEST_F(SelectorTest, FindsByPathNameAndFields) {
    EXPECT_EQ(resolve("Shop/Counter/Bag"), bag);
    EXPECT_EQ(resolve("Bag"), bag);
    EXPECT_EQ(resolve("@Counter_bag"), bag);
    EXPECT_EQ(resolve("@Price_badges[1]"), second);
    // Without an index a list field gives its first entry; indexes count from 0, so [1] above is
    // the second badge.
    EXPECT_EQ(resolve("@Price_badges"), first);
    EXPECT_EQ(resolve("@MySuperMarketGameManager.Price_badges[0]"), first);
}

TEST_F(SelectorTest, SaysWhyASelectorFails) {
    struct Case {
        const char* selector;
        const char* says;
    };
    // Price_badges holds two entries, so 2 is the first index past the end. Mission_panel is a
    // field the fixture leaves unset, which has to read differently from a field that does not
    // exist.
    const Case cases[] = {
        {"Nothing", "no object named Nothing"},
        {"Twin", "2 objects are named Twin; use a path"},
        {"Shop/Nowhere", "no object at path Shop/Nowhere"},
        {"@Price_badges[2]", "has 2 entries, no index 2"},
        {"@Price_badges[x]", "the index is not a whole number"},
        {"@NoSuchField", "has no object field named NoSuchField"},
        {"@NoClass.field", "no behaviour of class NoClass"},
        {"@Mission_panel", "refers to nothing"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolve(c.selector), nullptr) << c.selector;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.selector << ": " << error;
    }
}

TEST_F(SelectorTest, AnObjectOnItsWayOutIsNotSelected) {
    // Both objects are looked up before the destroy, while their paths still resolve.
    eng::SceneObject* counter = world.find("Shop/Counter");
    eng::SceneObject* outerTwin = world.find("Shop/Twin");
    world.destroy(counter); // gone at the end of the frame; a command in between sees it gone
    // The other Twin is a child of Counter and goes with it, so the count falls from 2 to 1 and
    // the bare name is no longer ambiguous.
    EXPECT_EQ(resolve("Twin"), outerTwin) << "only one Twin is left";
    EXPECT_EQ(resolve("Bag"), nullptr);
    EXPECT_EQ(error, "no object named Bag");
    EXPECT_EQ(resolve("Shop/Counter/Bag"), nullptr);
    world.destroy(world.find("GameManager"));
    EXPECT_EQ(resolve("@Counter_bag"), nullptr);
    // The bag is on its way out too, so null alone would not show which object was passed over;
    // the message shows it was the manager.
    EXPECT_NE(error.find("no behaviour of class MySuperMarketGameManager"), std::string::npos) << error;
}

} // namespace
