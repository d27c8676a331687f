/*
 * Drives the menu's controls: the balance is written once at start, and the button operations
 * either load the shop after a wait or pass a configured address to openWebAddress. Scene objects
 * are reached through references, and an unset one is skipped.
 */
#include "frontend/MenuScripts.h"

#include "frontend/OpenWebAddress.h"
#include "frontend/WebAddresses.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/TextLabel.h"

namespace {
constexpr int kShopScene = 2;
}

const eng::ClassInfo& MenuScripts::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MenuScripts>("MenuScripts")
                                           .operation<&MenuScripts::PlayBtns>("PlayBtns")
                                           .operation<&MenuScripts::RateUs>("RateUs")
                                           .operation<&MenuScripts::Privacybtn>("Privacybtn")
                                           .field<&MenuScripts::LoadingPnl>("LoadingPnl")
                                           .field<&MenuScripts::coins>("coins");
    return info;
}

void MenuScripts::start() {
    // The balance is read here only, so a later change to the stored value needs another start()
    // to show up.
    if (ui::TextLabel* label = coins.get()) {
        label->text = numfmt::coinLabel(settings::store().getFloat(prefs::kTotalCurrency));
    }
}

void MenuScripts::PlayBtns() {
    if (eng::SceneObject* loading = LoadingPnl.get()) loading->setActive(true);
    startSequence(loadShopAfterWait());
}

eng::Sequence MenuScripts::loadShopAfterWait() {
    // co_await hands control back while the time runs, so the loading panel can stay on screen
    // before the scene is replaced.
    co_await eng::wait(kPlayLoadingSeconds);
    world().loadScene(kShopScene);
}

void MenuScripts::RateUs() {
    frontend::openWebAddress(world(), frontend::webAddresses().ratingPage());
}

void MenuScripts::Privacybtn() {
    frontend::openWebAddress(world(), frontend::webAddresses().privacyPolicy());
}
