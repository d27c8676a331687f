#pragma once

#include "game/stock/IndexList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

class CheckoutCounter;

// A customer's behaviour in the shop: reacts to the stoppers along its path (take items at a
// shelf, stand at the counter, wait in line) and owns the copies of its items on the counter.
class MyCustomersController : public eng::Cloneable<MyCustomersController, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static MyCustomersController* instance;

    MyCustomersController() = default;
    // A copy carries the bag and cash but starts with its own empty taken lists and no
    // counter copies: those belong to the customer that took and placed them.
    MyCustomersController(const MyCustomersController& other)
        : Cloneable(other), Shopping_bag(other.Shopping_bag), Cash(other.Cash) {}

    eng::ObjectRef Shopping_bag;
    eng::ObjectRef Cash;
    std::vector<eng::ObjectRef> instantiatedCans;
    std::vector<eng::ObjectRef> instantiatedMilks;
    std::vector<eng::ObjectRef> instantiatedCrackerz;

    void awake() override;
    void onDestroy() override;
    void onTriggerEnter(eng::Component& other) override;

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

    SharedIndexList customerDeactivatedCans = makeIndexList();
    SharedIndexList customerDeactivatedMilks = makeIndexList();
    SharedIndexList customerDeactivatedCrackerz = makeIndexList();
};
