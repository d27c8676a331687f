/*
 * Runs one set of checks against three shelf holders that behave alike but name their rack list,
 * cursor and take method differently. Face maps those names to common ones, and the typed fixture
 * puts a manager, its coin label, three message objects and one holder into a world. Tests place
 * items, take them through Face or restock through ReactivateNextSodacan, then read which items
 * are active, the cursor, the messages and the stored balance. The holder reuses one list for its
 * takes, so tests that compare two takes copy the first.
 */
#include "game/stock/RackHolders.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using testsupport::kFrame;

// The members each holder names its own way, and its cost.
template <class Holder> struct Face;

template <> struct Face<MySodaCanRackHolder> {
    // racks and cursor return references, so a test can clear the holder's list in place and reads
    // the live index.
    static std::vector<eng::ObjectRef>& racks(MySodaCanRackHolder& h) { return h.SodacanRacks; }
    static int32_t& cursor(MySodaCanRackHolder& h) { return h.currentSodacanIndex; }
    static SharedIndexList take(MySodaCanRackHolder& h) { return h.DeactivateRandomSodacans(); }
    // Kept as a float, so nextafter steps to the next lower float and the balance checks can
    // compare exactly.
    static constexpr float kCost = 2.11f;
    // Compared with the class name that a copied holder reports, so it must match letter for
    // letter.
    static constexpr const char* kName = "MySodaCanRackHolder";
};
template <> struct Face<MilkRackHolder> {
    static std::vector<eng::ObjectRef>& racks(MilkRackHolder& h) { return h.MilkRacks; }
    static int32_t& cursor(MilkRackHolder& h) { return h.currentMilkIndex; }
    static SharedIndexList take(MilkRackHolder& h) { return h.DeactivateRandomMilk(); }
    static constexpr float kCost = 3.11f;
    static constexpr const char* kName = "MilkRackHolder";
};
template <> struct Face<MyCrackerzRackHolder> {
    // The member names here are the same as for MySodaCanRackHolder; only the cost and the class
    // name differ.
    static std::vector<eng::ObjectRef>& racks(MyCrackerzRackHolder& h) { return h.SodacanRacks; }
    static int32_t& cursor(MyCrackerzRackHolder& h) { return h.currentSodacanIndex; }
    static SharedIndexList take(MyCrackerzRackHolder& h) { return h.DeactivateRandomSodacans(); }
    static constexpr float kCost = 4.11f;
    static constexpr const char* kName = "MyCrackerzRackHolder";
};

template <class Holder> class RackHoldersTest : public testsupport::StoreFixture {
protected:
    using F = Face<Holder>;

    void SetUp() override {
        StoreFixture::SetUp();
        world.build([&] {
            manager = &world.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            coins = &world.createObject("Coins").addComponent<ui::TextLabel>();
            manager->Coins = coins;
            // The messages start hidden, so finding one active later proves that a restock
            // switched it on.
            for (auto* message : {&manager->Product_added, &manager->Lowcoins, &manager->Nomorespace}) {
                eng::SceneObject& object = world.createObject("Message");
                object.setActive(false);
                *message = object;
            }
            holder = &world.createObject("Shelf").addComponent<Holder>();
        });
        world.step(kFrame);
    }

    // Adds the items in order, so items[i] has index i in the holder's list as long as that list
    // was empty. A test that places items twice must clear the racks in between.
    std::vector<eng::SceneObject*> place(int count) {
        std::vector<eng::SceneObject*> items;
        for (int i = 0; i < count; ++i) {
            eng::SceneObject& item = world.createObject("Item" + std::to_string(i));
            holder->AddIcecream(item);
            items.push_back(&item);
        }
        return items;
    }
    static bool shown(const eng::ObjectRef& object) { return object->activeSelf(); }

    eng::World world;
    // These stay null until SetUp has created the objects through world.
    MySuperMarketGameManager* manager = nullptr;
    ui::TextLabel* coins = nullptr;
    Holder* holder = nullptr;
};

using Holders = ::testing::Types<MySodaCanRackHolder, MilkRackHolder, MyCrackerzRackHolder>;
// Each test below runs once per class in Holders. A class added there also needs a Face
// specialization, because the primary template is only declared.
TYPED_TEST_SUITE(RackHoldersTest, Holders);

// The size of a take is random, so the test counts along in expectedNext. Five items go as 2+3,
// 3+2 or 2+2+1; the longest way needs three takes, and the fourth pass then meets the empty shelf.
TYPED_TEST(RackHoldersTest, TakesTheNextTwoOrThreeInPlacementOrder) {
    using F = typename TestFixture::F;
    auto items = this->place(5);
    int32_t expectedNext = 0;
    for (int take = 0; take < 4; ++take) {
        const SharedIndexList taken = F::take(*this->holder);
        const int32_t left = 5 - expectedNext;
        if (left == 0) {
            EXPECT_TRUE(taken->empty());
            break;
        }
        // The end of the shelf caps a take: with one item left both bounds are 1, with two left
        // both are 2.
        ASSERT_GE(static_cast<int32_t>(taken->size()), std::min(2, left));
        ASSERT_LE(static_cast<int32_t>(taken->size()), std::min(3, left));
        for (int32_t index : *taken)
            EXPECT_EQ(index, expectedNext++);
        // The cursor is one past the last index taken: after [0, 1, 2] it is 3, items 0 to 2 are
        // hidden and the rest still show.
        EXPECT_EQ(F::cursor(*this->holder), expectedNext);
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(items[static_cast<size_t>(i)]->activeSelf(), i >= expectedNext);
    }
    EXPECT_EQ(expectedNext, 5);
    EXPECT_TRUE(F::take(*this->holder)->empty());
}

TYPED_TEST(RackHoldersTest, TheNumberTakenIsTwoOrThreeAndBothHappen) {
    using F = typename TestFixture::F;
    // 100 takes of at most 3 need no more than 300 items, so the end of the shelf never shortens
    // one. If both sizes are equally likely, the chance of missing one is 2 in 2^100.
    this->place(300);
    std::set<size_t> counts;
    for (int take = 0; take < 100; ++take)
        counts.insert(F::take(*this->holder)->size());
    EXPECT_EQ(counts, (std::set<size_t>{2, 3}));
}

TYPED_TEST(RackHoldersTest, EveryTakeReturnsTheHoldersOwnList) {
    using F = typename TestFixture::F;
    // Six items leave at least three after the first take, so the second is not empty and front()
    // is valid.
    this->place(6);
    const SharedIndexList first = F::take(*this->holder);
    const std::vector<int32_t> firstIndices = *first;
    const SharedIndexList second = F::take(*this->holder);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first.get(), this->holder->deactivatedIndexes.get());
    EXPECT_NE(*first, firstIndices) << "the earlier taker sees the latest take";
    // The second take starts where the first ended: after [0, 1] it starts at 2, the size of the
    // first.
    EXPECT_EQ(first->front(), static_cast<int32_t>(firstIndices.size()));
}

TYPED_TEST(RackHoldersTest, ADestroyedItemAtTheCursorStopsTheTake) {
    using F = typename TestFixture::F;
    auto items = this->place(5);
    this->world.destroy(items[1]);
    this->world.step(kFrame);
    // Item 0 is taken, then the destroyed item 1 ends the take although items 2 to 4 remain. The
    // cursor stays at 1, so the next take stops there at once.
    EXPECT_EQ(*F::take(*this->holder), (std::vector<int32_t>{0}));
    EXPECT_EQ(F::cursor(*this->holder), 1);
    EXPECT_TRUE(F::take(*this->holder)->empty());
    EXPECT_EQ(F::cursor(*this->holder), 1);
    EXPECT_TRUE(items[2]->activeSelf());
}

TYPED_TEST(RackHoldersTest, AnEmptyShelfTakesNothing) {
    using F = typename TestFixture::F;
    EXPECT_TRUE(F::take(*this->holder)->empty());
    EXPECT_EQ(F::cursor(*this->holder), 0);
}

TYPED_TEST(RackHoldersTest, RestockShowsTheLowestHiddenItemForExactlyOneCost) {
    using F = typename TestFixture::F;
    // The balance is exactly the cost, as a float: enough, and nothing is left.
    struct Case {
        float balance;
        bool restocked;
    };
    // nextafter gives the largest float below the cost, which pins the limit from both sides: the
    // exact cost buys, one step less does not.
    for (const Case& c : {Case{F::kCost, true}, Case{F::kCost + 10.0f, true},
                          Case{std::nextafter(F::kCost, 0.0f), false}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.balance);
        // The cases share one holder, so racks, messages and label are reset. Without the clear,
        // an item still hidden from the case before would come first in the list and be restocked
        // instead.
        F::racks(*this->holder).clear();
        for (auto* message :
             {&this->manager->Product_added, &this->manager->Lowcoins, &this->manager->Nomorespace})
            (*message)->setActive(false);
        this->coins->text.clear();
        auto items = this->place(4);
        items[1]->setActive(false);
        items[3]->setActive(false);
        this->store().setFloat(prefs::kTotalCurrency, c.balance);

        this->holder->ReactivateNextSodacan();

        EXPECT_EQ(items[1]->activeSelf(), c.restocked);
        EXPECT_FALSE(items[3]->activeSelf());
        EXPECT_EQ(this->shown(this->manager->Product_added), c.restocked);
        EXPECT_EQ(this->shown(this->manager->Lowcoins), !c.restocked);
        EXPECT_FALSE(this->shown(this->manager->Nomorespace));
        // The same float subtraction as the expected charge, so exact equality holds even where
        // cost + 10 is rounded. A refused restock leaves the balance and the cleared label alone.
        const float expected = c.restocked ? c.balance - F::kCost : c.balance;
        EXPECT_EQ(this->store().getFloat(prefs::kTotalCurrency), expected);
        EXPECT_EQ(this->coins->text, c.restocked ? numfmt::coinLabel(expected) : "");
    }
}

TYPED_TEST(RackHoldersTest, RestockWithNothingHiddenShowsNoMoreSpace) {
    auto items = this->place(2);
    this->world.destroy(items[0]); // a destroyed entry is not a hidden item
    this->world.step(kFrame);
    // 50 covers the cost of every holder, so lack of money cannot be what blocks the restock; item
    // 1 is simply still showing.
    this->store().setFloat(prefs::kTotalCurrency, 50.0f);
    this->holder->ReactivateNextSodacan();
    EXPECT_TRUE(this->shown(this->manager->Nomorespace));
    EXPECT_FALSE(this->shown(this->manager->Product_added));
    EXPECT_EQ(this->store().getFloat(prefs::kTotalCurrency), 50.0f);
}

TYPED_TEST(RackHoldersTest, TakesGoOnFromTheCursorAfterARestock) {
    using F = typename TestFixture::F;
    auto items = this->place(8);
    this->store().setFloat(prefs::kTotalCurrency, 50.0f);
    // Copied by value, because the next take overwrites the holder's list.
    const std::vector<int32_t> first = *F::take(*this->holder);
    this->holder->ReactivateNextSodacan();
    EXPECT_TRUE(items[0]->activeSelf());
    const std::vector<int32_t> second = *F::take(*this->holder);
    ASSERT_FALSE(second.empty());
    // Restocking item 0 does not move the cursor back: after a first take of [0, 1] the second
    // starts at 2, not at 0.
    EXPECT_EQ(second.front(), static_cast<int32_t>(first.size()));
    EXPECT_TRUE(items[0]->activeSelf()) << "a restocked item below the cursor is never taken again";
}

TYPED_TEST(RackHoldersTest, ACopyHasATakenListOfItsOwn) {
    using F = typename TestFixture::F;
    this->place(4);
    F::take(*this->holder);
    // Copies the whole object after a take has been made. The copy keeps the four rack entries but
    // needs a separate taken list, or a take on one holder would change what the other returned.
    eng::SceneObject& copy = this->world.instantiate(this->holder->object());
    auto* copied = copy.getComponent<TypeParam>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->deactivatedIndexes.get(), this->holder->deactivatedIndexes.get());
    EXPECT_EQ(F::racks(*copied).size(), 4u);
    EXPECT_EQ(copied->classInfo().name(), F::kName);
}

} // namespace
