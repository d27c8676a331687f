#pragma once

// The shelf stock holders: one per product kind, one implementation.
//
// A holder keeps the ordered list of items standing on its kind's shelf; customers take the
// next two or three from a cursor, a control restocks one hidden item for the kind's cost.
// The three classes keep their own names for the list, the cursor and the take operation
// (SodacanRacks / MilkRacks, currentSodacanIndex / currentMilkIndex,
// DeactivateRandomSodacans / DeactivateRandomMilk); the work is shared.
//
// Shared API of all three (the names are the same in each class):
//   void AddIcecream(eng::ObjectRef item);          // append an item to the shelf list
//   void ReactivateNextSodacan();                    // restock one item
//   std::shared_ptr<std::vector<int32_t>> deactivatedIndexes; // the result of the latest take
// and, per class, the shelf list field and the take operation named above, which returns
// the holder's own `deactivatedIndexes` list (the same list object every time).
