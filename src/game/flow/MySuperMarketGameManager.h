#pragma once

#include "game/customers/CheckoutCounter.h"
#include "game/stock/StockPanels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <vector>

namespace ui {
class TextLabel;
} // namespace ui

class MyQuestManager;
class MyUiTypeWritter;
class IntelligentDistanceCalculator;
class MyCounterCustomerHandler;

// The hub of the shop scene: holds the scene's panels, controls, checkpoints, stoppers,
// templates and singletons; seeds and shows the coins; pauses, resumes and leaves the scene;
// runs the missions, the customer queue and the completion of each sale. The fields the customers
// and the stock code use are kept in the two views they see of it (CheckoutCounter, StockPanels).
class MySuperMarketGameManager : public eng::Cloneable<MySuperMarketGameManager, eng::Behaviour>,
                                 public CheckoutCounter,
                                 public StockPanels {
public:
    ENG_CLASS_INFO

    static MySuperMarketGameManager* ins;

    eng::ObjectRef Player_respawn_pos;
    eng::ObjectRef Screen_panel;
    eng::ObjectRef Market_panel;
    eng::ObjectRef Shop_panel;
    eng::ObjectRef Screen_cam;
    eng::ObjectRef Congrats_panel;
    eng::ObjectRef Controls_panel;
    eng::ObjectRef Joystick;
    eng::ObjectRef Lookpad;
    eng::ObjectRef Hint;
    eng::ObjectRef Jump;
    eng::ObjectRef Run;
    eng::Ref<ui::TextLabel> Coins;
    eng::Ref<MyQuestManager> Quest;
    eng::Ref<MyUiTypeWritter> myUiTypeWritter;
    eng::Ref<IntelligentDistanceCalculator> IDC;
    eng::ObjectRef Dropbox;
    eng::ObjectRef Opendoor;
    eng::Ref<MyCounterCustomerHandler> myCounterCustomerHandler;
    std::vector<eng::ObjectRef> Price_badges;
    std::vector<eng::ObjectRef> CrackerzPrice_badges;
    std::vector<eng::ObjectRef> All_product_order_btns;
    eng::ObjectRef Tap_badge;
    eng::ObjectRef Soda_setprice_panel;
    eng::ObjectRef Milk_setprice_panel;
    eng::ObjectRef Crackerz_setprice_panel;
    eng::ObjectRef Cans_destination;
    eng::ObjectRef Milks_destination;
    eng::ObjectRef Crackerz_destination;
    eng::ObjectRef Shopbadge_destination;
    int32_t Tap_counter = 0;
    eng::ObjectRef Shop_closed_badge;
    eng::ObjectRef Shop_open_badge;
    eng::ObjectRef Counter_destination;
    eng::ObjectRef Coins_anim;
    eng::ObjectRef Shop_counter;
    eng::ObjectRef Counter_customer_cam;
    int32_t Count = 0;
    eng::ObjectRef PausePnl;
    eng::ObjectRef Loadingpnl;
    eng::ObjectRef Spawn_pos;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // General operations.
    void UpdateCoins() override;
    void PauseFunction();
    void ResumeBtn();
    void HomeBtn();
    void Restartbtn();
    void Scenes(int index);
    void Shop_active();

    // Missions.
    void Update_mission();
    void Destination();
    void Place_products_panel();
    void Place_products_racks();
    // Goes on to the next batch in the same scene, unlike Restartbtn, which loads the shop scene
    // again.
    void Restart();
    void Setsoda_price();
    void Setmilk_price();
    void Setcrackerz_price();
    void Setsoda_price_done();
    void Setmilk_price_done();
    void Setcrackerz_price_done();
    void Shopclosedto_openbadge();
    // Restart calls this and the next one through their names as strings, so the compiler does not
    // catch a rename of either.
    void Counter_destination_active();
    void Counter_destination_active_reset();

    // Customer queue.
    void AddCustomerToArray(eng::ObjectRef customer) override;
    void ProcessNextCustomer() override;
    void ActivateNextCustomer() override;

    // Sale completion.
    void Bill_ok() override;
    void Bill_delay();

private:
    void showTopBanner();
    eng::Sequence sceneChange(int index);
    eng::Sequence releaseSequence();
};
