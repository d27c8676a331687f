#pragma once

#include "game/stock/IndexList.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {
class Random;
}

// The work shared by the three shelf stock holders. Each holder keeps its own names for the
// shelf list, the take cursor and the take; these functions do the work on a view of them.
namespace stock {

// What sets the three shelves apart besides their member names.
struct ShelfKind {
    std::string_view className;
    float restockCost; // coins for showing one hidden item again
};

inline constexpr ShelfKind kSodaShelf{"MySodaCanRackHolder", 2.11f};
inline constexpr ShelfKind kMilkShelf{"MilkRackHolder", 3.11f};
inline constexpr ShelfKind kCrackerzShelf{"MyCrackerzRackHolder", 4.11f};

// A holder's state, by reference.
struct ShelfView {
    std::vector<eng::ObjectRef>& racks;
    int32_t& cursor;
    SharedIndexList& taken;
};

// Hides the next two or three items from the cursor on and returns the holder's
// own taken list, refilled with their indices. A destroyed item at the cursor stops the take.
SharedIndexList takeNext(ShelfView shelf, eng::Random& random);

// Shows the lowest-indexed hidden item again if the balance covers the kind's cost, and says
// so with one of the game manager's three message objects.
void restockOne(ShelfView shelf, const ShelfKind& kind);

// Whether the list holds at least one item that is shown: customers stop only at such shelves.
bool showsStock(const std::vector<eng::ObjectRef>& racks);

} // namespace stock
