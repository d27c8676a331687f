#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

class MySuperMarketGameManager;

// Sits on every tappable price badge and on the closed shop sign: turns the tap messages into
// the game manager's operations (open a price panel, turn the sign to open).
class MySodaPriceSet : public eng::Cloneable<MySodaPriceSet, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static MySodaPriceSet* ins; // the last router created; nothing reads it

    eng::Ref<MySuperMarketGameManager> mySuperMarketGameManager;

    void awake() override;
    void onDestroy() override;

    void OnSodaPriceBadgeTouched();
    void OnMilkbadgeTouched();
    void OnCrackerzbadgeTouched();
    void OnShopClosedbadgeTouched();
};
