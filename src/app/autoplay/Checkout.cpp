// The autoplay at the counter: scans each customer's items, takes the cash and gives the
// right change with the bill panel's value buttons, three sales to a batch.
#include "app/autoplay/Checkout.h"
#include "app/autoplay/ShopReading.h"

#include "app/autoplay/Bot.h"
#include "game/customers/MyCounterCustomerHandler.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/customers/MyCustomersController.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/NumberFormat.h"
#include "game/stock/RackHolders.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WorldText.h"

#include <cmath>
#include <string>
#include <vector>

namespace autoplay {

namespace {

constexpr double kCustomerTimeout = 90.0; // a whole walk round the shop and back
constexpr double kAnswerTimeout = 6.0;
constexpr int kTapTries = 12;

MySuperMarketGameManager& manager() {
    return *MySuperMarketGameManager::ins;
}

// Taps one copy until it takes the scan: a copy behind another is reached once the one in
// front has gone into the bag.
bool scan(Bot& bot, eng::SceneObject& copy) {
    const eng::ObjectRef ref(copy);
    for (int attempt = 0; attempt < kTapTries; ++attempt) {
        if (!ref) return true;
        auto* touch = copy.getComponent<MyCounterProductTouch>();
        if (touch == nullptr || touch->scanned()) return true;
        if (!bot.lookAtObject(copy) || !bot.tapObject(copy)) return false;
        if (touch->scanned()) return true;
        bot.waitSeconds(0.5);
    }
    bot.fail("a tap on " + copy.name() + " did not scan it");
    return false;
}

// Gives the change shown on the panel with as few presses as the value buttons allow.
bool giveChange(Bot& bot) {
    const std::string due = bot.query("text", "@SodaBillPanel.Change_cash");
    float amount = 0.0f;
    if (due.size() < 2 || !numfmt::parseDecimal(due.substr(1), amount) || amount < 0.0f) {
        bot.fail("the change due reads \"" + due + "\"");
        return false;
    }
    struct Value {
        long cents;
        const char* button;
    };
    constexpr Value kValues[] = {{1000, "Bill_10"}, {500, "Bill_5"},  {100, "Bill_1"}, {50, "Bill_50c"},
                                 {25, "Bill_25c"},  {10, "Bill_10c"}, {5, "Bill_5c"},  {1, "Bill_1c"}};
    long cents = std::lround(static_cast<double>(amount) * 100.0);
    for (const Value& value : kValues) {
        while (cents >= value.cents) {
            if (!bot.act({"press", value.button})) return false;
            cents -= value.cents;
        }
    }
    return bot.act({"press", "Bill_confirm"});
}

enum class Served { Sale, OutOfStock, Stuck };

Served serveOne(Bot& bot) {
    bot.step("waiting for a customer at the counter");
    MySuperMarketGameManager& m = manager();
    const auto customerReady = [] { return !unscannedCopies().empty() || cashHeldOut() != nullptr; };
    if (!bot.waitUntil([&] { return customerReady() || outOfStock(); }, kCustomerTimeout)) {
        bot.fail("no customer brought items to the counter");
        return Served::Stuck;
    }
    if (!customerReady()) return Served::OutOfStock;
    bot.step("scanning the items");
    for (std::vector<eng::SceneObject*> copies = unscannedCopies(); !copies.empty();
         copies = unscannedCopies()) {
        if (!scan(bot, *copies.front())) return Served::Stuck;
    }
    bot.step("taking the cash");
    if (!bot.waitUntil([] { return cashHeldOut() != nullptr; }, kAnswerTimeout)) {
        bot.fail("the customer did not hold out the cash");
        return Served::Stuck;
    }
    if (!bot.act({"look", "Customer_payment"}) || !bot.act({"tap", "Customer_payment"})) return Served::Stuck;
    if (!bot.waitUntil([&] { return shown(m.Sodacan_billcurrency_panel); }, kAnswerTimeout)) {
        bot.fail("a tap on the cash did not open the bill panel");
        return Served::Stuck;
    }
    bot.step("giving change");
    if (!giveChange(bot)) return Served::Stuck;
    if (!bot.waitUntil([&] { return !shown(m.Sodacan_billcurrency_panel); }, kAnswerTimeout)) {
        bot.fail("the bill panel refused the change (it showed " +
                 bot.query("text", "@SodaBillPanel.Giving_cash") + " for " +
                 bot.query("text", "@SodaBillPanel.Change_cash") + ")");
        return Served::Stuck;
    }
    ++bot.sales;
    return Served::Sale;
}

} // namespace

BatchEnd serveBatch(Bot& bot) {
    MySuperMarketGameManager& m = manager();
    while (!shown(m.Congrats_panel)) {
        const int countBefore = m.Count;
        switch (serveOne(bot)) {
        case Served::Sale:
            break;
        case Served::OutOfStock:
            return BatchEnd::OutOfStock;
        case Served::Stuck:
            return BatchEnd::Stuck;
        }
        // The sale is booked a moment later; the third of a batch ends on the congratulations panel.
        bot.step("the customers leaving");
        if (!bot.waitUntil([&] { return m.Count != countBefore; }, kAnswerTimeout)) {
            bot.fail("the sale was not booked");
            return BatchEnd::Stuck;
        }
        bot.waitUntil([&] { return shown(m.Congrats_panel); }, 1.0);
    }
    return BatchEnd::Done;
}

} // namespace autoplay
