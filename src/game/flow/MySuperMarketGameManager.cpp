#include "game/flow/MySuperMarketGameManager.h"
#include "game/Show.h"

#include "ads/QuillAdsCalling.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/TextLabel.h"

#include <cmath>

MySuperMarketGameManager* MySuperMarketGameManager::ins = nullptr;

namespace {
constexpr double kSceneChangeDelaySeconds = 4.5;
constexpr int kMenuScene = 1;
constexpr int kShopScene = 2;

using game::show;
} // namespace

void MySuperMarketGameManager::awake() {
    eng::claimInstance(ins, this);
}

void MySuperMarketGameManager::onDestroy() {
    eng::releaseInstance(ins, this);
}

void MySuperMarketGameManager::start() {
    settings::SettingsStore& store = settings::store();
    // No sale or order makes a balance that is not a number; such a value is damage, and the
    // player would be stuck at "$ 0" for good: it counts as no balance.
    const float balance = store.getFloat(prefs::kTotalCurrency);
    if (balance == 0.0f || !std::isfinite(balance))
        store.setFloat(prefs::kTotalCurrency, prefs::kStartingCoins);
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
