#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

class MySuperMarketGameManager;

// The game's part of a carried box: when the emptied box meets the trash box it is thrown
// away and the mission moves on (to the next box, to the prices, or to the crackers price).
class TrashDropHandler : public eng::Cloneable<TrashDropHandler, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::Ref<MySuperMarketGameManager> mySuperMarketGameManager;

    void onTriggerEnter(eng::Component& other) override;

private:
    void throwAway(eng::SceneObject& trashBox);
    void finishSodaAndMilk(MySuperMarketGameManager& manager);
    void askForNextStep(MySuperMarketGameManager& manager, bool crackerzEmptied);
};
