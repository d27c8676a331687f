/*
 * Gives the shop scene one shared object that checkpoints and mission operations reach through
 * ins, which awake claims and onDestroy releases. They read and write its public references
 * directly, so a change to a field here affects code well outside this class. Tap_counter, Count
 * and Customers carry state from one call to the next, while the stage that Restart goes by lives
 * in the settings store.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <vector>

namespace ui {
class TextLabel;
class WorldText;
} // namespace ui

class MyQuestManager;
class MyUiTypeWritter;
class IntelligentDistanceCalculator;
class MySodaCanRackHolder;
class MilkRackHolder;
class MyCrackerzRackHolder;
class MyCounterCustomerHandler;

// The hub of the shop scene: holds the scene's panels, controls, checkpoints, stoppers,
// templates and singletons; seeds and shows the coins; pauses, resumes and leaves the scene;
// runs the missions, the customer queue and the completion of each sale.
class MySuperMarketGameManager : public eng::Cloneable<MySuperMarketGameManager, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static MySuperMarketGameManager* ins;

    std::vector<eng::ObjectRef> instantiatedCansList;
    std::vector<eng::ObjectRef> instantiatedMilksList;
    std::vector<eng::ObjectRef> instantiatedCrackerzList;
    // Restart moves the player here between batches; while it is empty the player stays put.
    eng::ObjectRef Player_respawn_pos;
    eng::ObjectRef Mission_panel;
    eng::ObjectRef Screen_panel;
    eng::ObjectRef Market_panel;
    eng::ObjectRef Shop_panel;
    eng::ObjectRef Screen_cam;
    eng::ObjectRef Congrats_panel;
    eng::ObjectRef Product_added;
    eng::ObjectRef Lowcoins;
    eng::ObjectRef Nomorespace;
    eng::ObjectRef Controls_panel;
    eng::ObjectRef Joystick;
    eng::ObjectRef Lookpad;
    eng::ObjectRef Hint;
    eng::ObjectRef Jump;
    eng::ObjectRef Run;
    eng::Ref<ui::TextLabel> Coins;
    eng::Ref<MyQuestManager> Quest;
    eng::Ref<MyUiTypeWritter> myUiTypeWritter;
    // Destination hands this the mission target and activates it; it switches itself off on
    // arrival.
    eng::Ref<IntelligentDistanceCalculator> IDC;
    eng::ObjectRef Dropbox;
    eng::ObjectRef Opendoor;
    eng::Ref<MySodaCanRackHolder> mySodaCanRackHolder;
    eng::Ref<MilkRackHolder> milkRackHolder;
    eng::Ref<MyCrackerzRackHolder> myCrackerzRackHolder;
    eng::Ref<MyCounterCustomerHandler> myCounterCustomerHandler;
    // The order of entries matters: confirming the milk price points the player to entry 0,
    // confirming the soda price to entry 4.
    std::vector<eng::ObjectRef> Price_badges;
    std::vector<eng::ObjectRef> CrackerzPrice_badges;
    std::vector<eng::ObjectRef> All_product_order_btns;
    eng::ObjectRef Tap_badge;
    eng::ObjectRef Soda_setprice_panel;
    eng::ObjectRef Milk_setprice_panel;
    eng::ObjectRef Crackerz_setprice_panel;
    eng::ObjectRef Sodacan_billcurrency_panel;
    eng::ObjectRef Milk_billcurrency_panel;
    eng::ObjectRef Cans_destination;
    eng::ObjectRef Milks_destination;
    eng::ObjectRef Crackerz_destination;
    eng::ObjectRef Shopbadge_destination;
    // Counts confirmed soda and milk prices; reaching 2 sends the player to the shop sign.
    // Crackerz does not count here.
    int32_t Tap_counter = 0;
    eng::ObjectRef Shop_closed_badge;
    eng::ObjectRef Shop_open_badge;
    eng::ObjectRef Counter_destination;
    eng::ObjectRef Coins_anim;
    eng::ObjectRef Counter_bag;
    eng::ObjectRef Shop_counter;
    // Shown when the counter reopens for a new batch, while the two wait stoppers are hidden.
    eng::ObjectRef Customer_counter_stopper;
    eng::ObjectRef Customer_wait_stopper;
    eng::ObjectRef Customer_wait_stopper2;
    eng::ObjectRef Counter_customer_cam;
    eng::ObjectRef sodacanTemplate;
    eng::ObjectRef milkTemplate;
    eng::ObjectRef crackerzTemplate;
    eng::ObjectRef cancounterPosition;
    eng::ObjectRef milkcounterPosition;
    eng::ObjectRef crackerzcounterPosition;
    // Set to 0 when the laptop view opens and when the counter checkpoint lets the customers in.
    int32_t Count = 0;
    // The waiting list. Entry 0 is the customer who starts walking when the counter checkpoint
    // fires. Loop over a copy if the loop shows or hides customers, since that may run code that
    // changes the list.
    std::vector<eng::ObjectRef> Customers;
    eng::ObjectRef PausePnl;
    eng::ObjectRef Loadingpnl;
    eng::ObjectRef Spawn_pos;
    eng::ObjectRef Dummytotal_bill;
    eng::ObjectRef Original_sodacash_screen;
    eng::ObjectRef Screen_destination;
    eng::Ref<ui::WorldText> Dummy_single_total;
    eng::Ref<ui::WorldText> Original_single_total;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // General operations.
    void UpdateCoins();
    // Sets the time scale to 0, which also holds up waits that run in game time. ResumeBtn,
    // HomeBtn, Restartbtn and Restart set it back to 1.
    void PauseFunction();
    void ResumeBtn();
    void HomeBtn();
    void Restartbtn();
    // Loads the scene after a wait of 4.5 seconds in game time, so time has to be running.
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
    void AddCustomerToArray(eng::ObjectRef customer);
    void ProcessNextCustomer();
    void ActivateNextCustomer();

    // Sale completion.
    void Bill_ok();
    void Bill_delay();

private:
    void showTopBanner();
    eng::Sequence sceneChange(int index);
    eng::Sequence releaseSequence();
};
