// The mission operations of the game manager. Filled in with the mission sequence.
#include "game/flow/MySuperMarketGameManager.h"

// The mission operations here have empty bodies, so a call returns at once and leaves the panels,
// the mission text, the mission target and the manager's counters as they were.
void MySuperMarketGameManager::Update_mission() {}
void MySuperMarketGameManager::Destination() {}
void MySuperMarketGameManager::Place_products_panel() {}
void MySuperMarketGameManager::Place_products_racks() {}
void MySuperMarketGameManager::Restart() {}
void MySuperMarketGameManager::Setsoda_price() {}
void MySuperMarketGameManager::Setmilk_price() {}
void MySuperMarketGameManager::Setcrackerz_price() {}
void MySuperMarketGameManager::Setsoda_price_done() {}
void MySuperMarketGameManager::Setmilk_price_done() {}
void MySuperMarketGameManager::Setcrackerz_price_done() {}
void MySuperMarketGameManager::Shopclosedto_openbadge() {}
void MySuperMarketGameManager::Counter_destination_active() {}
void MySuperMarketGameManager::Counter_destination_active_reset() {}
