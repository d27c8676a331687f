#pragma once

// The shelf stock holders, one per product kind: the ordered list of items standing on the
// kind's shelf trays, the take cursor from which customers take the next two or three, and
// the restock of one hidden item for the kind's cost. The three classes keep their own member
// names; the work is shared (ShelfStock.h), and what differs besides the names is the kind's
// entry in that table.
//
// `deactivatedIndexes` is the result of the latest take, and the take returns that very list
// object every time: customers that keep it share it with the holder and with each other. A
// copy of a holder has the shelf list and cursor but a taken list of its own.

#include "game/stock/IndexList.h"
#include "game/stock/ShelfStock.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"

#include <cstdint>
#include <vector>

class MySodaCanRackHolder : public eng::Cloneable<MySodaCanRackHolder, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    std::vector<eng::ObjectRef> SodacanRacks;
    int32_t currentSodacanIndex = 0;
    eng::RunState<OwnIndexList> deactivatedIndexes;

    void AddIcecream(eng::ObjectRef item);
    SharedIndexList DeactivateRandomSodacans();
    void ReactivateNextSodacan();

private:
    stock::ShelfView view() { return {SodacanRacks, currentSodacanIndex, deactivatedIndexes}; }
};

class MilkRackHolder : public eng::Cloneable<MilkRackHolder, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    std::vector<eng::ObjectRef> MilkRacks;
    int32_t currentMilkIndex = 0;
    eng::RunState<OwnIndexList> deactivatedIndexes;

    void AddIcecream(eng::ObjectRef item);
    SharedIndexList DeactivateRandomMilk();
    void ReactivateNextSodacan();

private:
    stock::ShelfView view() { return {MilkRacks, currentMilkIndex, deactivatedIndexes}; }
};

class MyCrackerzRackHolder : public eng::Cloneable<MyCrackerzRackHolder, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    std::vector<eng::ObjectRef> SodacanRacks;
    int32_t currentSodacanIndex = 0;
    eng::RunState<OwnIndexList> deactivatedIndexes;

    void AddIcecream(eng::ObjectRef item);
    SharedIndexList DeactivateRandomSodacans();
    void ReactivateNextSodacan();

private:
    stock::ShelfView view() { return {SodacanRacks, currentSodacanIndex, deactivatedIndexes}; }
};
