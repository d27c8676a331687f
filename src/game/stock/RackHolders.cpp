/*
 * Connects three shelf holders to the shared stock functions. Each holder keeps its own item list,
 * cursor and taken list, and view() bundles them for stock::takeNext() and stock::restockOne().
 * Items enter at the end of the list through the add method, so the order of adding is the order
 * of the list.
 */
#include "game/stock/RackHolders.h"

#include "platform/engine/World.h"

// --- soda cans ------------------------------------------------------------------------------

const eng::ClassInfo& MySodaCanRackHolder::staticClassInfo() {
    // Built once, on the first call. The class name comes from the kind's shelf entry, so the two
    // cannot drift apart.
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MySodaCanRackHolder>(stock::kSodaShelf.className)
            .operation<&MySodaCanRackHolder::ReactivateNextSodacan>("ReactivateNextSodacan")
            .field<&MySodaCanRackHolder::SodacanRacks>("SodacanRacks");
    return info;
}

// Appends without looking for null or duplicate references; an item added twice stands in the list
// twice.
void MySodaCanRackHolder::AddIcecream(eng::ObjectRef item) {
    SodacanRacks.push_back(item);
}
// The random source is the world's, shared with other users of it, so a take also advances their
// sequence.
SharedIndexList MySodaCanRackHolder::DeactivateRandomSodacans() {
    return stock::takeNext(view(), world().random());
}
void MySodaCanRackHolder::ReactivateNextSodacan() {
    // The view carries no kind, so the shelf entry is passed beside it.
    stock::restockOne(view(), stock::kSodaShelf);
}

// --- milk -----------------------------------------------------------------------------------

const eng::ClassInfo& MilkRackHolder::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MilkRackHolder>(stock::kMilkShelf.className)
            .operation<&MilkRackHolder::ReactivateNextSodacan>("ReactivateNextSodacan")
            .field<&MilkRackHolder::MilkRacks>("MilkRacks");
    return info;
}

void MilkRackHolder::AddIcecream(eng::ObjectRef item) {
    MilkRacks.push_back(item);
}
SharedIndexList MilkRackHolder::DeactivateRandomMilk() {
    return stock::takeNext(view(), world().random());
}
// Shares its method name with the soda holder but works on MilkRacks and the milk entry.
void MilkRackHolder::ReactivateNextSodacan() {
    stock::restockOne(view(), stock::kMilkShelf);
}

// --- crackers -------------------------------------------------------------------------------

const eng::ClassInfo& MyCrackerzRackHolder::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MyCrackerzRackHolder>(stock::kCrackerzShelf.className)
            .operation<&MyCrackerzRackHolder::ReactivateNextSodacan>("ReactivateNextSodacan")
            .field<&MyCrackerzRackHolder::SodacanRacks>("SodacanRacks");
    return info;
}

void MyCrackerzRackHolder::AddIcecream(eng::ObjectRef item) {
    SodacanRacks.push_back(item);
}
SharedIndexList MyCrackerzRackHolder::DeactivateRandomSodacans() {
    return stock::takeNext(view(), world().random());
}
// The member names match the soda holder's, so the shelf entry is what marks this restock as
// crackers.
void MyCrackerzRackHolder::ReactivateNextSodacan() {
    stock::restockOne(view(), stock::kCrackerzShelf);
}
