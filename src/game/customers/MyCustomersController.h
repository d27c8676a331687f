#pragma once

#include "game/stock/IndexList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RunState.h"

#include <cstdint>
#include <vector>

class CheckoutCounter;

// A customer's behaviour in the shop: reacts to the stoppers along its path (take items at a
// shelf, stand at the counter, wait in line) and owns the copies of its items on the counter.
class MyCustomersController : public eng::Cloneable<MyCustomersController, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static MyCustomersController* instance;

    // A copy carries the bag and cash but starts with its own empty taken lists and no
    // counter copies: those belong to the customer that took and placed them.
    eng::ObjectRef Shopping_bag;
    eng::ObjectRef Cash;
    eng::RunState<std::vector<eng::ObjectRef>> instantiatedCans;
    eng::RunState<std::vector<eng::ObjectRef>> instantiatedMilks;
    eng::RunState<std::vector<eng::ObjectRef>> instantiatedCrackerz;

    void awake() override;
    void onDestroy() override;
    void onTriggerEnter(eng::Component& other) override;

    // What a customer takes from the shelves, one stopper and one taken list each.
    enum class Kind : uint8_t { Can, Milk, Crackerz };

    eng::Sequence pick_can_daley();
    eng::Sequence pick_milk_daley();
    eng::Sequence pick_crackerz_daley();
    void Counter_products_active();
    void ActivateItem(eng::SceneObject* item);
    void DestroyAllInstantiatedItems();

    // The taken lists: after a take, the very list the shelf holder filled (see the holders).
    const SharedIndexList& takenCans() const { return customerDeactivatedCans; }
    const SharedIndexList& takenMilks() const { return customerDeactivatedMilks; }
    const SharedIndexList& takenCrackerz() const { return customerDeactivatedCrackerz; }

private:
    void StopCustomerAndPickItem(eng::Component& other, eng::Sequence sequence);
    eng::Sequence pickThenWalkOn(Kind kind);
    SharedIndexList& takenList(Kind kind);
    void HandleCounterStopper(eng::Component& other);
    void HandleWaitStopper(eng::Component& other);
    void InstantiateCustomerSpecificItems();
    void InstantiateItems(SharedIndexList& indices, const eng::ObjectRef& itemTemplate,
                          eng::Vec3 basePosition, std::vector<eng::ObjectRef>& copies,
                          eng::Vec3 offsetIncrement, eng::Vec3 rotation);

    void stopWalking(const char* animation);
    void resumeWalking();
    bool tookNothing() const;
    void goToFrontOfLine(CheckoutCounter& manager);
    void goToBackOfLine(CheckoutCounter& manager);

    eng::RunState<OwnIndexList> customerDeactivatedCans;
    eng::RunState<OwnIndexList> customerDeactivatedMilks;
    eng::RunState<OwnIndexList> customerDeactivatedCrackerz;
};
