#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

class MySuperMarketGameManager;
class MyQuestManager;
class MyUiTypeWritter;

// A destination of a mission walk: when the player walks into its trigger volume it does its
// mission step (open the laptop view, let the customers in), shows the next destination and,
// 0.3 s later, hides itself until a mission step arms it again.
class MyCheckPoints : public eng::Cloneable<MyCheckPoints, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::ObjectRef Next_Destination;
    bool screen = false;            // the laptop checkpoint
    bool coustomers_active = false; // the counter checkpoint
    eng::Ref<MySuperMarketGameManager> Manager;
    eng::Ref<MyQuestManager> Q_Manager;
    eng::Ref<MyUiTypeWritter> myUiTypeWritter;

    // The first checkpoint of the scene; nothing in the game reads it.
    static MyCheckPoints* Instance(eng::World& world);

    void start() override;
    void onDestroy() override;
    void onTriggerEnter(eng::Component& other) override;

    void DestroyObj();
    // Shows the checkpoint again for a player who may still stand in it (the laptop view was
    // closed without an order): it fires again once the player has walked out and back in.
    void armOnceLeft();

    bool finishing() const { return once; }

private:
    void openLaptopView();
    void letCustomersIn();
    eng::Sequence closing();
    eng::Sequence armWhenLeft();

    bool once = false;
    static MyCheckPoints* _Instance;
};
