#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

// A customer's behaviour in the shop: reacts to the stoppers along its path (take items at a
// shelf, stand at the counter, wait in line) and owns the copies of its items on the counter.
class MyCustomersController : public eng::Cloneable<MyCustomersController, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static MyCustomersController* instance;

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

    // The taken lists: shared with the shelf holder that filled them (see the holders).
    using IndexList = std::vector<int32_t>;
    const std::shared_ptr<IndexList>& takenCans() const { return customerDeactivatedCans; }
    const std::shared_ptr<IndexList>& takenMilks() const { return customerDeactivatedMilks; }
    const std::shared_ptr<IndexList>& takenCrackerz() const { return customerDeactivatedCrackerz; }

private:
    void StopCustomerAndPickItem(eng::Component& other, eng::Sequence sequence);
    void HandleCounterStopper(eng::Component& other);
    void HandleWaitStopper(eng::Component& other);
    void InstantiateCustomerSpecificItems();

    std::shared_ptr<IndexList> customerDeactivatedCans = std::make_shared<IndexList>();
    std::shared_ptr<IndexList> customerDeactivatedMilks = std::make_shared<IndexList>();
    std::shared_ptr<IndexList> customerDeactivatedCrackerz = std::make_shared<IndexList>();
};
