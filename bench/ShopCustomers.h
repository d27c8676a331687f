#pragma once

// The shop's customers all let in and walking, as the counter lets them in one by one: the
// steady state the shop benchmarks measure.
#include "game/customers/MyCustomersWaypoints.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"

namespace bench {

// Shows every waiting customer and sets each walking; returns how many walk.
inline int letEveryoneIn() {
    MySuperMarketGameManager* manager = MySuperMarketGameManager::ins;
    if (manager == nullptr) return 0;
    int walking = 0;
    for (const eng::ObjectRef& customer : manager->Customers) {
        if (!customer) continue;
        customer->setActive(true);
        if (auto* animator = customer->getComponent<anim::Animator>()) animator->play("walk");
        if (auto* walker = customer->getComponent<MyCustomersWaypoints>()) {
            walker->isMoving = true;
            ++walking;
        }
    }
    return walking;
}

// Customers shown and walking now.
inline int walkingNow() {
    int walking = 0;
    if (MySuperMarketGameManager* manager = MySuperMarketGameManager::ins) {
        for (const eng::ObjectRef& customer : manager->Customers) {
            auto* walker = customer ? customer->getComponent<MyCustomersWaypoints>() : nullptr;
            if (walker != nullptr && walker->isMoving && customer->activeInHierarchy()) ++walking;
        }
    }
    return walking;
}

} // namespace bench
