#pragma once

#include "platform/engine/Ref.h"

// What the shelves and the waiting boxes reach of the shop: the mission panel and the laptop's
// spot they show again, the notices of a refill and the coins. The game manager is the one that
// holds them; this header keeps the stock code off the manager's own (but for the two behaviours
// that keep a reference to the manager itself, whose class info needs its whole type).
class StockPanels {
public:
    // The running shop's (nullptr outside the shop).
    static StockPanels* current();

    eng::ObjectRef Mission_panel;
    eng::ObjectRef Screen_destination;
    eng::ObjectRef Product_added;
    eng::ObjectRef Lowcoins;
    eng::ObjectRef Nomorespace;

    virtual void UpdateCoins() = 0;

protected:
    StockPanels() = default;
    StockPanels(const StockPanels&) = default;
    StockPanels& operator=(const StockPanels&) = default;
    ~StockPanels() = default;
};
