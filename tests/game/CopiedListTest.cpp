/*
 * Checks list helpers that change a vector by building a new one rather than editing it in place.
 * Each case works on its own copy of a list, remembers the address of its storage, and then
 * compares both contents and address: a change must move the list to other storage, while a
 * removal that finds nothing must leave it where it was.
 */
#include "game/CopiedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using List = std::vector<int>;

TEST(CopiedListTest, AppendAndPrependPutTheItemAtTheirEndInFreshStorage) {
    struct Case {
        const char* name;
        List before;
        // Both helpers share this signature once instantiated for int, so one table can drive
        // them.
        void (*change)(List&, const int&);
        List after;
    };
    for (const Case& c : {Case{"append to empty", {}, game::appendByCopy<int>, {7}},
                          Case{"append", {1, 2}, game::appendByCopy<int>, {1, 2, 7}},
                          Case{"append a duplicate", {7, 1}, game::appendByCopy<int>, {7, 1, 7}},
                          Case{"prepend to empty", {}, game::prependByCopy<int>, {7}},
                          Case{"prepend", {1, 2}, game::prependByCopy<int>, {7, 1, 2}}}) {
        SCOPED_TRACE(c.name);
        List list = c.before;
        list.reserve(8); // room to grow in place: a change in place would keep this storage
        const List snapshot = list;
        const int* oldStorage = list.data();
        c.change(list, 7);
        EXPECT_EQ(list, c.after);
        // The addresses are sure to differ only if the new storage is allocated while the old
        // block is still held.
        EXPECT_NE(list.data(), oldStorage);
        EXPECT_EQ(snapshot, c.before);
    }
}

TEST(CopiedListTest, RemoveTakesOnlyTheFirstEqualEntry) {
    struct Case {
        const char* name;
        List before;
        List after;
    };
    // In the last row the 7 at index 1 goes and the one at index 3 stays.
    for (const Case& c : {Case{"at the front", {7, 1, 2}, {1, 2}}, Case{"at the end", {1, 2, 7}, {1, 2}},
                          Case{"in the middle", {1, 7, 2}, {1, 2}}, Case{"the only entry", {7}, {}},
                          Case{"listed twice", {1, 7, 2, 7}, {1, 2, 7}}}) {
        SCOPED_TRACE(c.name);
        List list = c.before;
        const int* oldStorage = list.data();
        EXPECT_TRUE(game::removeByCopy(list, 7));
        EXPECT_EQ(list, c.after);
        EXPECT_NE(list.data(), oldStorage);
    }
}

TEST(CopiedListTest, RemovingAnAbsentItemLeavesTheListAlone) {
    for (const List& before : {List{}, List{1, 2, 3}}) {
        List list = before;
        const int* oldStorage = list.data();
        EXPECT_FALSE(game::removeByCopy(list, 7));
        EXPECT_EQ(list, before);
        EXPECT_EQ(list.data(), oldStorage);
    }
}

} // namespace
