// The shop as the autoplay plays it: it reads the mission text, does what a player does for it
// with the controls, the view and the hands, and waits for the game to answer.
#include "app/autoplay/ShopPlay.h"
#include "app/autoplay/ShopReading.h"

#include "app/autoplay/Bot.h"
#include "app/autoplay/Checkout.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <string>

namespace autoplay {

namespace {

// Limit passed to the waitUntil calls below. Reloading the shop in startOver gets twice this,
// 12.0.
constexpr double kAnswerTimeout = 6.0;
// Budget for one whole box, not for one tray: placeItems keeps a single count across the trays.
constexpr int kMaxPlacePresses = 100;
// Counts actOnMission calls since the last finished batch. The 200th is still allowed and the
// 201st ends the run, so a mission that keeps coming back cannot loop forever.
constexpr int kMaxActionsPerBatch = 200;
constexpr int kStages = 3; // mission stages 0, 1 and 2

// Dereferences the singleton unchecked, so it may be called only once the shop scene has its
// manager. playTheShop waits for that at the start and startOver waits for it again after the
// reload.
MySuperMarketGameManager& manager() {
    return *MySuperMarketGameManager::ins;
}

// Searching backwards from position 0 can match only at index 0, which makes this a prefix test
// that does not scan the rest of the text.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Looked up afresh by each caller rather than kept, because startOver replaces the scene. Null
// when there is no tagged player or it has no Carrier.
fpkit::Carrier* carrier(Bot& bot) {
    eng::SceneObject* player = bot.world().findWithTag("Player");
    return player ? player->getComponent<fpkit::Carrier>() : nullptr;
}

// `from` must be the text read before the action, or a quick answer would be missed. The
// congratulations panel counts as an answer too, since it can show while the text stays the same.
bool waitForMissionChange(Bot& bot, const std::string& from) {
    if (bot.waitUntil([&] { return bot.mission() != from || shown(manager().Congrats_panel); },
                      kAnswerTimeout))
        return true;
    bot.fail("the game did not answer: the mission stayed \"" + from + "\"");
    return false;
}

// --- the laptop -------------------------------------------------------------------------------

bool orderNext(Bot& bot) {
    bot.step("ordering at the laptop");
    const std::string market = "Canvas/Screen_panel/Market_panel";
    // Pressing the app icon is needed only while the market panel is closed; a second order may
    // find it already open.
    if (!bot.isActive(market) && !bot.act({"press", "Canvas/Screen_panel/MarketApp"})) return false;
    // The game decides what can be ordered by making buttons interactable, and the first usable
    // one in this order is pressed. With the soda button disabled and the milk button enabled,
    // milk is ordered.
    for (const char* order : {"Order_sodacan", "Order_milk", "Order_crackerz"}) {
        eng::SceneObject* button = bot.find(market + "/" + order);
        auto* control = button ? button->getComponent<ui::Button>() : nullptr;
        if (control != nullptr && control->interactable) return bot.act({"press", market + "/" + order});
    }
    bot.fail("no order button is usable");
    return false;
}

bool goToTheLaptop(Bot& bot) {
    bot.step("walking to the laptop");
    // The checkpoint may appear a little after the mission text, so it is awaited before it is
    // used as a walking target.
    if (!bot.waitUntil([&] { return shown(manager().Screen_destination); }, kAnswerTimeout)) {
        bot.fail("the laptop checkpoint is not there");
        return false;
    }
    return bot.act({"goto", "@Screen_destination"});
}

// --- boxes ------------------------------------------------------------------------------------

const BoxKind* kindOf(const std::string& boxName) {
    for (const BoxKind& kind : kBoxes) {
        // Whole names are compared, so "Sodabox2" is not mistaken for "Sodabox". An unknown name
        // gives null.
        if (boxName == kind.box) return &kind;
    }
    return nullptr;
}

bool pickABox(Bot& bot) {
    bot.step("picking up a box");
    // Takes the first active box in kBoxes order, so "Sodabox2" goes before "Sodabox" when both
    // wait. One call fetches one box; a later mission text asks for the next.
    for (const BoxKind& kind : kBoxes) {
        const std::string path = std::string("Outside/Boxes/") + kind.box;
        if (!bot.isActive(path)) continue;
        return bot.act({"goto", path}) && bot.act({"pick", path});
    }
    bot.fail("no box waits outside the shop");
    return false;
}

bool placeItems(Bot& bot) {
    fpkit::Carrier* hands = carrier(bot);
    // The carried box's name alone decides shelf, aisle and prompt. Empty hands, a missing Carrier
    // and an unknown box all end in the same failure.
    const BoxKind* kind = hands && hands->carried() ? kindOf(hands->carried()->object().name()) : nullptr;
    if (kind == nullptr) {
        bot.fail("the player holds no box to empty");
        return false;
    }
    bot.step(std::string("stocking the ") + kind->kind + " shelf");
    if (!bot.act({"goto", kind->aisle})) return false;
    // For the kind "Milk" this gives "Shop/Shelves/MilkShelf/MilkTray", and the loop appends 1, 2
    // and so on. The prompt becomes "Canvas/PlaceMilk".
    const std::string tray = std::string("Shop/Shelves/") + kind->kind + "Shelf/" + kind->kind + "Tray";
    const std::string prompt = std::string("Canvas/Place") + kind->kind;
    int presses = 0;
    // Trays are numbered from 1 without gaps: the first number not found ends the walk along the
    // shelf. The change to the drop mission ends it earlier, once the box is empty.
    for (int number = 1; bot.mission() != kDropTheBox && bot.find(tray + std::to_string(number)); ++number) {
        if (!bot.act({"look", tray + std::to_string(number)})) return false;
        // Gives the game time to react to the new view before the tray-full message is read.
        bot.waitSeconds(0.05);
        // Three things stop the presses on a tray: the box is empty, the tray is full, or the
        // budget for the box is spent.
        while (bot.mission() != kDropTheBox && !bot.isActive("Canvas/TrayFull") &&
               presses < kMaxPlacePresses) {
            if (!bot.act({"press", prompt})) return false;
            ++presses;
            bot.waitSeconds(0.05);
        }
        // A message left from this tray would make the loop skip the next one without a press. The
        // result is not checked, because the mission test after the loop decides whether the box
        // was emptied.
        bot.waitUntil([&] { return !bot.isActive("Canvas/TrayFull"); }, kAnswerTimeout);
    }
    if (bot.mission() != kDropTheBox) {
        bot.fail("the box did not empty after " + std::to_string(presses) + " presses of the place control");
        return false;
    }
    bot.waitSeconds(1.5); // the last item glides onto its tray
    return true;
}

bool throwTheBoxAway(Bot& bot) {
    bot.step("throwing the empty box away");
    // Walking up to the trash box with the box in hand may already put it in.
    if (!bot.act({"goto", "Shop/Trashbox"})) return false;
    // Looked at after the walk, since that may have emptied the hands. carried() is then asked
    // again after the drop, so success rests on the box being gone and not on the command's
    // result.
    fpkit::Carrier* hands = carrier(bot);
    if (hands != nullptr && hands->carried() != nullptr && !bot.act({"drop-on", "Shop/Trashbox"}))
        return false;
    if (hands != nullptr && hands->carried() != nullptr) {
        bot.fail("the trash box did not take the empty box");
        return false;
    }
    return true;
}

// --- prices and the sign -----------------------------------------------------------------------

struct PriceKind {
    const char* tag;
    const char* aisle;
    const char* panel;
    // Kept as text because it is passed on as an argument of the slider command.
    const char* price;
};
constexpr PriceKind kPrices[] = {
    {"Sodapriceset", "@Cans_destination", "Soda_setprice_panel", "2.5"},
    {"Milkpriceset", "@Milks_destination", "Milk_setprice_panel", "3.5"},
    {"Crackerzpriceset", "@Crackerz_destination", "Crackerz_setprice_panel", "4.5"},
};

// Stands in the aisle at the badge's shelf, looks at the badge, taps it, sets the price and confirms.
bool setPriceOn(Bot& bot, eng::SceneObject* badge) {
    // Stays null for a null badge as well as for an unknown tag, so callers may pass a missing
    // target and get the failure message.
    const PriceKind* kind = nullptr;
    for (const PriceKind& k : kPrices) {
        if (badge != nullptr && badge->compareTag(k.tag)) kind = &k;
    }
    if (kind == nullptr) {
        bot.fail("the mission target is not a price badge");
        return false;
    }
    bot.step(std::string("setting the price on ") + badge->name());
    const std::string panel = std::string("Canvas/PriceSetting/") + kind->panel;
    const std::string badgePath = badge->path();
    if (!bot.act({"goto", kind->aisle}) || !bot.act({"look", badgePath})) return false;
    bot.waitSeconds(0.05);
    if (!bot.act({"tap", badgePath})) return false;
    // Checked without a waitUntil, so the panel has to be open by the time the tap command
    // returns.
    if (!bot.isActive(panel)) {
        bot.fail(std::string("a tap on ") + badge->name() + " did not open its price panel");
        return false;
    }
    // The price goes in before Done, and a failed slider command leaves Done unpressed.
    return bot.act({"slider", panel + "/PriceSlider", kind->price}) && bot.act({"press", panel + "/Done"});
}

bool openTheShop(Bot& bot) {
    bot.step("turning the shop sign to open");
    if (!bot.act({"goto", "@Shopbadge_destination"}) || !bot.act({"look", "@Shop_closed_badge"}))
        return false;
    bot.waitSeconds(0.05);
    if (!bot.act({"tap", "@Shop_closed_badge"})) return false;
    // The open sign showing is the game's answer here, which is why the caller does not also wait
    // for a new mission text.
    if (!bot.waitUntil([] { return shown(manager().Shop_open_badge); }, kAnswerTimeout)) {
        bot.fail("a tap on the closed sign did not open the shop");
        return false;
    }
    return true;
}

// The shelves are empty and the stage orders nothing new: like a player, leave for the menu
// and play again, which opens a fresh shop that asks for stock.
bool startOver(Bot& bot) {
    bot.step("starting over from the menu for new stock");
    // HomeBtn sits under the pause panel, so the pause button has to come first.
    if (!bot.act({"press", "Canvas/PauseBtn"}) || !bot.act({"press", "Canvas/PausePnl/HomeBtn"}))
        return false;
    if (!bot.waitUntil([&] { return bot.world().sceneIndex() == 1; }, kAnswerTimeout)) {
        bot.fail("the menu did not load");
        return false;
    }
    if (!bot.act({"press", "Canvas/PlayBtn"})) return false;
    // The scene index alone is not enough: the next actOnMission call dereferences the manager, so
    // that must exist as well.
    if (!bot.waitUntil([&] { return bot.world().sceneIndex() == 2 && MySuperMarketGameManager::ins; },
                       2 * kAnswerTimeout)) {
        bot.fail("the shop did not load again");
        return false;
    }
    bot.waitSeconds(0.5);
    return true;
}

bool goServe(Bot& bot) {
    bot.step("walking to the counter");
    if (!bot.waitUntil([] { return shown(manager().Counter_destination); }, kAnswerTimeout)) {
        bot.fail("the counter checkpoint is not there");
        return false;
    }
    if (!bot.act({"goto", "@Counter_destination"})) return false;
    // Only a finished batch raises the count. Running out of stock still returns true after a
    // successful restart, so play goes on without the unfinished batch being counted.
    switch (serveBatch(bot)) {
    case BatchEnd::Done:
        ++bot.batches;
        return true;
    case BatchEnd::OutOfStock:
        return startOver(bot);
    case BatchEnd::Stuck:
        return false;
    }
    return false;
}

// One action for the mission on show; false when the game does not let the bot go on.
bool actOnMission(Bot& bot) {
    MySuperMarketGameManager& m = manager();
    // Copied before acting, so that waitForMissionChange can compare against the text that led to
    // the action.
    const std::string mission = bot.mission();
    // Tested before the texts, because the old mission text can still be set while the panel is
    // up.
    if (shown(m.Congrats_panel)) {
        bot.step("the congratulations panel");
        if (!bot.act({"press", "Canvas/Congrats_panel/Continue"})) return false;
        // The next batch may begin with the same mission text as the last one (stock left for
        // another batch): the panel closing is the game's answer.
        if (bot.waitUntil([] { return !shown(manager().Congrats_panel); }, kAnswerTimeout)) return true;
        bot.fail("the congratulations panel stayed after Continue");
        return false;
    }
    if (mission == kWelcome)
        return bot.act({"press", "Canvas/StartMission"}) && waitForMissionChange(bot, mission);
    if (mission == kOrderOneType || mission == kToTheLaptop)
        return goToTheLaptop(bot) && waitForMissionChange(bot, mission);
    if (startsWith(mission, "Order one box of") || mission == "Good now Order one milk box")
        return orderNext(bot) && waitForMissionChange(bot, mission);
    if (mission == kPickTheOrder || mission == kPickTheNextBox)
        return pickABox(bot) && waitForMissionChange(bot, mission);
    // Needs no wait for a change: placeItems succeeds only once the mission has become
    // kDropTheBox.
    if (mission == kPlace) return placeItems(bot);
    if (mission == kDropTheBox) return throwTheBoxAway(bot) && waitForMissionChange(bot, mission);
    // The first price goes on the first badge in the list, while the later ones follow the quest's
    // current target. An empty list or a missing quest becomes null, which setPriceOn reports.
    if (mission == kSetPrices)
        return setPriceOn(bot, m.Price_badges.empty() ? nullptr : m.Price_badges[0].get());
    if (mission == kSetTheOther || mission == kSetCrackerz) {
        return setPriceOn(bot, m.Quest ? m.Quest->currentQuestPosition.get() : nullptr) &&
               waitForMissionChange(bot, mission);
    }
    if (startsWith(mission, "Now go outside the shop")) return openTheShop(bot);
    if (mission == kToTheCounter || mission == kBackAtTheCounter) return goServe(bot);
    // An unknown text ends the run at once instead of using up the action budget.
    bot.fail("the bot does not know what to do for the mission \"" + mission + "\"");
    return false;
}

} // namespace

bool playTheShop(Bot& bot, int batches) {
    bot.step("entering the shop");
    if (!bot.waitUntil([] { return MySuperMarketGameManager::ins != nullptr; }, kAnswerTimeout)) {
        bot.fail("the shop has no game manager");
        return false;
    }
    bot.waitSeconds(0.5);
    // A new game plays the first batch, the crackers batch and one in the last stage; a game
    // that goes on plays what its stored stage still has of them, at least one batch.
    const int stage = std::clamp(settings::store().getInt(prefs::kOrderProducts), 0, kStages - 1);
    // Without a requested number, stage 0 gives 3 batches, stage 1 gives 2 and stage 2 gives 1.
    // The goal is compared with bot.batches itself, so batches already counted there are included.
    const int goal = batches > 0 ? batches : std::max(1, kStages - stage);
    int actions = 0;
    for (int counted = bot.batches;;) {
        if (++actions > kMaxActionsPerBatch) {
            bot.fail("a batch took more than " + std::to_string(kMaxActionsPerBatch) + " actions");
            return false;
        }
        if (!actOnMission(bot)) return false;
        // An unchanged count means the batch is still under way. Once it moves, the action budget
        // starts again for the next batch.
        if (bot.batches == counted) continue;
        counted = bot.batches;
        actions = 0;
        if (bot.batches >= goal) return true;
    }
}

} // namespace autoplay
