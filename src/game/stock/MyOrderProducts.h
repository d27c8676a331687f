#pragma once

#include "game/stock/OrderedBoxes.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <cstdint>

namespace ui {
class Button;
class TextLabel;
} // namespace ui
class MySuperMarketGameManager;
class MyQuestManager;
class MyUiTypeWritter;

// The laptop's ordering screen: one order button per kind, unlocked one at a time (soda, milk,
// crackers). An order pays the box price from the coins, shows the box outside the shop and
// moves the mission on.
class MyOrderProducts : public eng::Cloneable<MyOrderProducts, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::Ref<MySuperMarketGameManager> Manager;
    eng::Ref<MyQuestManager> Q_Manager;
    eng::Ref<MyUiTypeWritter> myUiTypeWritter;
    eng::ObjectRef Sodabox;
    eng::ObjectRef Sodabox2; // the milk box
    eng::ObjectRef Crackerzbox;
    eng::Ref<ui::Button> Sodacan_order;
    eng::Ref<ui::Button> Milk_order;
    eng::Ref<ui::Button> Crackerz_order;
    eng::Ref<ui::TextLabel> Order_can;
    eng::Ref<ui::TextLabel> Order_milk_;
    eng::Ref<ui::TextLabel> Order_crackerz_;
    eng::Ref<ui::TextLabel> Order_ginger_;
    int32_t Can_counter = 0;
    int32_t Milk_counter = 0;
    int32_t Crackerz_counter = 0;
    int32_t Ginger_counter = 0;

    void onEnable() override;
    void update() override;

    void Can_increment();
    void Milk_increment();
    void Crackerz_increment();
    void Ginger_increment();
    void Can_decrement();
    void Milk_decrement();
    void Crackerz_decrement();
    void Ginger_decrement();

    void Order_sodacan();
    void Order_milk();
    void Order_crackerz();

    // The laptop view has just opened: a button whose box cannot be bought (paid already, or
    // its box used up earlier in this shop) is locked; with no button left and a paid box
    // outside, the pick-up of that box is the job instead, and the laptop view is left.
    void settleOnOpening();

    // The order the laptop asks for as it opens: `asked` while its button can be used,
    // otherwise the first one that can (a restart can leave the asked-for box paid already).
    const char* orderToAskFor(const char* asked) const;
    // Whether some box can still be ordered here.
    bool canOrder() const;
    // A box shown in the shop other than `except` and not in the player's hands, or none.
    eng::ObjectRef waitingBox(const eng::SceneObject* except) const;

    // The screen's close button: back to the shop without an order; the laptop's spot opens
    // the screen again when the player comes back to it.
    void closeLaptop();

private:
    bool pay(double boxPrice, ordered_boxes::Kind box);
    void announce(const char* missionText);
    void leaveLaptopView();
    void handOutThePickUp(const eng::ObjectRef& box);

    bool activated_ = false;
};
