#pragma once

// The placement behaviour of each kind of box: one implementation (ShelfPlacement), three
// classes with their own names and shelf stock holder.

#include "game/stock/ShelfPlacement.h"

class MySodaCanRackHolder;
class MilkRackHolder;
class MyCrackerzRackHolder;

class MySodaCanPlacing : public eng::Cloneable<MySodaCanPlacing, ShelfPlacement> {
public:
    ENG_CLASS_INFO

    MySodaCanPlacing();

    eng::Ref<MySodaCanRackHolder> mySodaCanRackHolder;

protected:
    void addToShelf(eng::ObjectRef item) override;
};

class MilkboxPlacing : public eng::Cloneable<MilkboxPlacing, ShelfPlacement> {
public:
    ENG_CLASS_INFO

    MilkboxPlacing();

    eng::Ref<MilkRackHolder> milkRackHolder;

protected:
    void addToShelf(eng::ObjectRef item) override;
};

class MyCrackerzboxPlacing : public eng::Cloneable<MyCrackerzboxPlacing, ShelfPlacement> {
public:
    ENG_CLASS_INFO

    MyCrackerzboxPlacing();

    eng::Ref<MyCrackerzRackHolder> myCrackerzRackHolder;

protected:
    void addToShelf(eng::ObjectRef item) override;
};
