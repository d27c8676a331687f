#include "game/flow/MySuperMarketGameManager.h"
#include "game/Show.h"

#include "ads/QuillAdsCalling.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "game/stock/OrderedBoxes.h"
#include "game/stock/ShelfStock.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/Report.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/TextLabel.h"

#include <cmath>
#include <string>

MySuperMarketGameManager* MySuperMarketGameManager::ins = nullptr;

CheckoutCounter* CheckoutCounter::current() {
    return MySuperMarketGameManager::ins;
}

StockPanels* StockPanels::current() {
    return MySuperMarketGameManager::ins;
}

namespace {
constexpr double kSceneChangeDelaySeconds = 4.5;
constexpr int kMenuScene = 1;
constexpr int kShopScene = 2;

using game::show;

bool anyBoxPaidFor() {
    using ordered_boxes::Kind;
    for (const Kind kind : {Kind::Sodacan, Kind::Milk, Kind::Crackerz})
        if (ordered_boxes::stateOf(kind) != ordered_boxes::State::None) return true;
    return false;
}

// Why the saved balance cannot be played on, or nullptr when it can. The shelves are not saved, so
// when the shop starts nothing is on them: a balance below the cheapest box with no box paid for
// leaves the player nothing to do for good.
const char* unusableBalance(const settings::SettingsStore& store) {
    const float balance = store.getFloat(prefs::kTotalCurrency);
    if (store.hasKey(prefs::kTotalCurrency) && store.getFloat(prefs::kTotalCurrency, 1.0f) == 1.0f &&
        store.getFloat(prefs::kTotalCurrency, 2.0f) == 2.0f)
        return "is not a number the game keeps (another type, or too large)";
    // No sale or order makes a balance that is not a number; such a value is damage, and the
    // player would be stuck at "$ 0" for good.
    if (std::isnan(balance)) return "is not a number";
    if (std::isinf(balance)) return "is infinite";
    if (balance != 0.0f && !(balance >= stock::kSodaShelf.restockCost) && !anyBoxPaidFor())
        return "buys nothing, and no box is paid for";
    return nullptr;
}
} // namespace

void MySuperMarketGameManager::awake() {
    eng::claimInstance(ins, this);
}

void MySuperMarketGameManager::onDestroy() {
    eng::releaseInstance(ins, this);
}

void MySuperMarketGameManager::start() {
    settings::SettingsStore& store = settings::store();
    if (const char* why = unusableBalance(store)) {
        // The game's own way forward: the coins of the first job again, said in one line.
        settings::reportLine(std::string("settings: the saved coin balance ") + why +
                             "; the shop starts with 13 coins again");
        store.setFloat(prefs::kTotalCurrency, prefs::kStartingCoins);
    } else if (store.getFloat(prefs::kTotalCurrency) == 0.0f) {
        store.setFloat(prefs::kTotalCurrency, prefs::kStartingCoins);
    }
    UpdateCoins();
    showTopBanner();
}

void MySuperMarketGameManager::UpdateCoins() {
    if (Coins) Coins->text = numfmt::coinLabel(settings::store().getFloat(prefs::kTotalCurrency));
}

void MySuperMarketGameManager::PauseFunction() {
    world().setTimeScale(0.0f);
    show(PausePnl, true);
}

void MySuperMarketGameManager::ResumeBtn() {
    world().setTimeScale(1.0f);
    show(PausePnl, false);
}

void MySuperMarketGameManager::HomeBtn() {
    // The change waits in game time, so time must run again when pressed on the pause panel.
    world().setTimeScale(1.0f);
    show(Loadingpnl, true);
    Scenes(kMenuScene);
}

void MySuperMarketGameManager::Restartbtn() {
    world().setTimeScale(1.0f);
    show(Loadingpnl, true);
    Scenes(kShopScene);
}

void MySuperMarketGameManager::Scenes(int index) {
    startSequence(sceneChange(index));
}

eng::Sequence MySuperMarketGameManager::sceneChange(int index) {
    co_await eng::wait(kSceneChangeDelaySeconds);
    world().loadScene(index);
}

void MySuperMarketGameManager::showTopBanner() {
    if (QuillAdsCalling* ads = QuillAdsCalling::Instance.get()) ads->ShowBannerTop();
}

void MySuperMarketGameManager::Shop_active() {
    show(Shop_panel, true);
}
