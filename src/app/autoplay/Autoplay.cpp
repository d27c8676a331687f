/*
 * Plays the game unattended, from the menu through the shop, and reports how it went. One Bot
 * carries the whole run: each stage names its step there and, when it fails, leaves the reason
 * there and returns false, which stops the stages after it. The run then prints either that step
 * and reason or the summary. The summary can also be printed without a bot, as it takes its counts
 * and time from the caller and the rest from the settings store.
 */
#include "app/autoplay/Autoplay.h"

#include "app/GameHost.h"
#include "app/autoplay/Bot.h"
#include "app/autoplay/ShopPlay.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/World.h"
#include "platform/settings/Report.h"
#include "platform/settings/SettingsStore.h"

namespace autoplay {

namespace {

// Seconds of game time, not real time, allowed for each of the two scene loads: 900 frames of 1/60
// s.
constexpr double kMenuTimeout = 15.0;
constexpr const char* kRegistrationPanel = "Canvas/RegisPnl";
constexpr const char* kWindow = "Canvas/RegisPnl/Window/";

// No panel within 3 seconds counts as success, as there is nothing to fill in; false means a
// command was refused.
bool registerIfAsked(Bot& bot) {
    bot.step("registration");
    // The panel opens a moment after the menu starts, on a new installation only.
    if (!bot.waitUntil([&] { return bot.isActive(kRegistrationPanel); }, 3.0)) return true;
    const std::string window = kWindow;
    // The chain stops at the first refused command, so the failure text kept is that command's.
    return bot.act({"type", window + "NameInput", "Robin"}) && bot.act({"press", window + "NameOkBtn"}) &&
           bot.act({"type", window + "StoreInput", "Corner Market"}) &&
           bot.act({"press", window + "StoreOkBtn"}) && bot.act({"press", window + "Avatar2"}) &&
           bot.act({"press", window + "ConfirmBtn"});
}

bool throughTheMenu(Bot& bot) {
    bot.step("reaching the menu");
    // Scene 1 is the menu and scene 2 the shop; the panel is looked for only once the menu is
    // there.
    if (!bot.waitUntil([&] { return bot.world().sceneIndex() == 1; }, kMenuTimeout)) {
        bot.fail("the menu did not load");
        return false;
    }
    if (!registerIfAsked(bot)) return false;
    bot.step("play");
    if (!bot.act({"press", "Canvas/PlayBtn"})) return false;
    if (!bot.waitUntil([&] { return bot.world().sceneIndex() == 2; }, kMenuTimeout)) {
        bot.fail("the shop did not load after the play button");
        return false;
    }
    return true;
}

} // namespace

void printSummary(std::ostream& out, int sales, int batches, double gameTime) {
    settings::SettingsStore& store = settings::store();
    // The stored texts are whatever the file holds: shown as one line of plain characters.
    auto text = [&store](std::string_view key) { return settings::oneLine(store.getString(key)); };
    // The cast drops the fraction of the game time: 125.9 prints as 125 s.
    out << "summary: coins " << numfmt::general(store.getFloat(prefs::kTotalCurrency)) << ", stage "
        << store.getInt(prefs::kOrderProducts) << ", pro \"" << text(prefs::kPro) << "\", pro_ \""
        << text(prefs::kPro_) << "\", product \"" << text(prefs::kProduct) << "\", sales " << sales
        << ", batches " << batches << ", player \"" << text(prefs::kNamePlayer) << "\", store \""
        << text(prefs::kStoreName) << "\", game time " << static_cast<long>(gameTime) << " s\n";
}

int run(app::GameHost& host, int batches, std::ostream& out, std::ostream& errors) {
    Bot bot(host, out);
    const bool played = throughTheMenu(bot) && playTheShop(bot, batches);
    // Flushed before the error is written, so the mission lines come first when both streams share
    // a terminal.
    out.flush();
    if (!played) {
        errors << "autoplay: stuck at " << settings::oneLine(bot.currentStep()) << ": "
               << settings::oneLine(bot.failure()) << std::endl;
        return 1;
    }
    printSummary(out, bot.sales, bot.batches, bot.world().time().time);
    return 0;
}

} // namespace autoplay
