// Whatever a quit leaves in the store, the shop opened on it shows a mission that leads on, and
// every step after it does too: the step's target is there (a box outside when the text sends
// the player out for one, the laptop's spot when it sends him there, the order button it names
// usable, the trash box for the empty box). Each case starts the shop on one saved state and
// follows the mission text, and only the mission text and its target, until the stocking is
// done (the congratulations or the prices).

#include "app/GameHost.h"
#include "app/script/ScriptRunner.h"
#include "game/flow/MyQuestManager.h"
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "scenes/Scenes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Mission texts are compared with the quest's text for equality, so a change of wording in the
// game, even of a space, must be repeated here.
const std::string kWelcome = "Welcome to your new supermarket! Press Start to get your first job";
const std::string kOrderOneType = "Order one type of Fridge Item";
const std::string kToTheLaptop =
    "There is a list of various items in the laptop for ordering,Go and order them";
const std::string kPickTheOrder = "Good now Pick the order from outside the shop";
const std::string kPickTheNextBox = "Now you have to pick the products box from outside the shop";
const std::string kPlace = "Now you have to place the products";
const std::string kDropTheBox = "Drop the empty box into trash box";
// Ends in a slash so that a button's name can be appended; order() cuts the slash off to find the
// panel itself.
const std::string kMarket = "Canvas/Screen_panel/Market_panel/";

// What the stocking ends in: the prices of the first batch, or of the crackers.
const std::vector<std::string> kStockingDone = {
    "Now you have to set the products price",
    "Now you have to set the Crackerz products price on Crackerz Rack",
};

// What the store holds before the shop opens; the defaults stand for a new game. The cases fill it
// with designated initialisers, which must keep the order of these fields.
struct Saved {
    int stage = 0;
    const char* pro = "";
    const char* pro_ = "";
    const char* product = "";
    // One character for each box, in the order of kBoxes: 'w' for paid, 's' for emptied, '-' for
    // none. So "sw-" is an emptied soda box, a paid milk box and no crackers.
    const char* orderedBoxes = "";
};

// Links a box's object name to the word that its shelf, trays and place button are named with, and
// to the spot where the player stands to fill them.
struct BoxKind {
    const char* box;
    const char* kind;
    const char* aisle;
};
// The box name does not always tell the kind: "Sodabox2" holds Milk, so its trays are looked up
// under MilkShelf and its button is PlaceMilk.
constexpr BoxKind kBoxes[] = {
    {"Sodabox", "Soda", "@Cans_destination"},
    {"Sodabox2", "Milk", "@Milks_destination"},
    {"Crackerzbox", "Crackerz", "@Crackerz_destination"},
};

// Plays the shop the way a player would who knows only the mission text and the target shown. It
// reads the mission, carries out that one step through script commands, waits for the text to
// change and starts again. It keeps a reference to the host, which must therefore outlive it.
class Follower {
public:
    explicit Follower(app::GameHost& host) : host_(host), runner_(host) {}

    // Follows the missions until the stocking is done; the first step that does not lead on
    // fails the test with what it showed.
    void followToTheEndOfStocking() {
        // The limit of 40 steps ends a run in which the missions keep changing, say in a circle,
        // without ever reaching the prices or the congratulations.
        for (int steps = 0; steps < 40; ++steps) {
            if (congratulated()) return;
            const std::string now = mission();
            for (const std::string& done : kStockingDone) {
                if (now == done) return;
            }
            SCOPED_TRACE("mission \"" + now + "\"");
            // When act returns false it has already recorded a failure, so nothing is added here.
            if (!act(now)) return;
            // The congratulations count as progress too, because they may appear while the mission
            // text stays the same.
            if (!waitUntil([&] { return mission() != now || congratulated(); })) {
                ADD_FAILURE() << "the mission did not move on";
                return;
            }
        }
        ADD_FAILURE() << "the stocking did not end in 40 steps";
    }

    // Returns a copy, so the caller can compare it with later texts; without a quest manager it is
    // empty, which act reports as an unknown mission.
    std::string mission() const {
        const MyQuestManager* quest = MyQuestManager::ins;
        return quest != nullptr ? quest->quest_ : std::string();
    }

private:
    MySuperMarketGameManager& manager() { return *MySuperMarketGameManager::ins; }
    eng::World& world() { return host_.world(); }
    // Reports a failed command with its line and error, and hands back the result so that chained
    // calls stop at the first failure.
    bool run(const std::string& line) {
        const script::CommandResult result = runner_.runLine(line);
        EXPECT_TRUE(result.ok()) << line << ": " << result.error;
        return result.ok();
    }
    // Tests the condition before each of 60 waits of 6 frames and once more after the last, so it
    // gives up after 360 frames.
    bool waitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 60; ++i) {
            if (done()) return true;
            runner_.stepFrames(6);
        }
        return done();
    }
    bool congratulated() {
        const eng::SceneObject* panel = manager().Congrats_panel.get();
        return panel != nullptr && panel->activeInHierarchy();
    }
    eng::SceneObject* target() {
        const MyQuestManager* quest = MyQuestManager::ins;
        return quest != nullptr ? quest->currentQuestPosition.get() : nullptr;
    }
    // Null when there is no player, no carrier on the player or nothing in hand.
    fpkit::Interactable* carried() {
        eng::SceneObject* player = world().findWithTag("Player");
        auto* hands = player != nullptr ? player->getComponent<fpkit::Carrier>() : nullptr;
        return hands != nullptr ? hands->carried() : nullptr;
    }
    // Compares the exact object name and gives null for anything that is not a box of the table.
    // The result points into the static table, so it stays valid when the box is gone.
    static const BoxKind* kindOf(const eng::SceneObject& box) {
        for (const BoxKind& kind : kBoxes) {
            if (box.name() == kind.box) return &kind;
        }
        return nullptr;
    }

    // Turns one mission text into the step it asks for. True means only that the commands ran;
    // whether the mission moved on is for the caller to check.
    bool act(const std::string& now) {
        if (now == kWelcome) {
            const eng::SceneObject* start = world().find("StartMission");
            if (start == nullptr || !start->activeInHierarchy()) {
                ADD_FAILURE() << "the welcome asks for Start, which is not there";
                return false;
            }
            return run("press StartMission");
        }
        if (now == kOrderOneType || now == kToTheLaptop) return toTheLaptop();
        if (now == "Order one box of Sodacan") return order("Order_sodacan");
        if (now == "Good now Order one milk box") return order("Order_milk");
        if (now == "Order one box of Crackerz") return order("Order_crackerz");
        if (now == kPickTheOrder || now == kPickTheNextBox) return pickTheTarget();
        if (now == kPlace) return emptyTheBox();
        if (now == kDropTheBox) return throwTheBoxAway();
        ADD_FAILURE() << "a mission the stocking does not have";
        return false;
    }

    bool toTheLaptop() {
        const eng::SceneObject* spot = manager().Screen_destination.get();
        if (spot == nullptr || !spot->activeInHierarchy()) {
            ADD_FAILURE() << "the laptop's spot is not there";
            return false;
        }
        // A wrong target fails the test but does not stop the walk, so the later steps are still
        // tried.
        if (target() != spot) ADD_FAILURE() << "the way shown leads elsewhere than the laptop";
        return run("goto @Screen_destination") && run("wait 0.5");
    }

    bool order(const std::string& button) {
        const eng::SceneObject* market = world().find(kMarket.substr(0, kMarket.size() - 1));
        // The market is opened only when its panel exists and is closed; if the panel is missing,
        // the button lookup below reports the failure.
        if (market != nullptr && !market->activeInHierarchy() && !run("press Canvas/Screen_panel/MarketApp"))
            return false;
        const eng::SceneObject* object = world().find(kMarket + button);
        const auto* control = object != nullptr ? object->getComponent<ui::Button>() : nullptr;
        // A button that is missing is reported in the same way as one that cannot be used.
        if (control == nullptr || !control->interactable) {
            ADD_FAILURE() << "the mission names the order " << button << ", which is locked";
            return false;
        }
        return run("press " + kMarket + button);
    }

    bool pickTheTarget() {
        eng::SceneObject* box = target();
        // The target must be an active box from the table, so a target left on the laptop or the
        // trash box fails here with its name.
        if (box == nullptr || kindOf(*box) == nullptr || !box->activeInHierarchy()) {
            ADD_FAILURE() << "the mission sends the player for a box, but the way shown leads to "
                          << (box != nullptr ? box->name() : "nothing");
            return false;
        }
        return run("goto " + box->path()) && run("pick " + box->path());
    }

    bool emptyTheBox() {
        fpkit::Interactable* held = carried();
        // The kind is looked up once, while the box is still in hand, and serves for all the paths
        // below.
        const BoxKind* kind = held != nullptr ? kindOf(held->object()) : nullptr;
        if (kind == nullptr) {
            ADD_FAILURE() << "the mission asks to place the products, but no box is in hand";
            return false;
        }
        if (!run(std::string("goto ") + kind->aisle)) return false;
        const std::string tray = std::string("Shop/Shelves/") + kind->kind + "Shelf/" + kind->kind + "Tray";
        // Tries up to three trays with eight presses each and stops as soon as the mission asks
        // for the empty box to be dropped. For Milk the first round looks at
        // Shop/Shelves/MilkShelf/MilkTray1 and presses Canvas/PlaceMilk.
        for (int number = 1; number <= 3 && mission() != kDropTheBox; ++number) {
            // The look comes before the presses and gets three frames, so that the game can take
            // in the new view first.
            if (!run("look " + tray + std::to_string(number)) || !run("frames 3")) return false;
            if (!run(std::string("repeat 8 press Canvas/Place") + kind->kind)) return false;
        }
        return run("wait 1.5");
    }

    bool throwTheBoxAway() {
        const eng::SceneObject* trash = world().find("Shop/Trashbox");
        if (target() != trash) ADD_FAILURE() << "the way shown leads elsewhere than the trash box";
        if (carried() == nullptr) {
            ADD_FAILURE() << "the mission asks to drop a box, but none is in hand";
            return false;
        }
        if (!run("goto Shop/Trashbox")) return false;
        // The box may already have left the hand on arrival, so it is dropped by command only if
        // it is still carried.
        return carried() == nullptr || run("drop-on Shop/Trashbox");
    }

    app::GameHost& host_;
    script::ScriptRunner runner_;
};

// Runs every case from a fresh data folder: store the saved state, load the shop, check the first
// mission where one is named, then follow the missions to the end of the stocking.
TEST(EveryRestartLeadsOn, EverySavedStateShowsAMissionThatLeadsOn) {
    using prefs::kCrackerzBoxEmptied;
    using prefs::kMilkBoxEmptied;
    using prefs::kSodaBoxEmptied;
    using prefs::kSodaMarkerAfterCrackerz;
    // Saved holds bare character pointers, so the text behind these constants must end in a null
    // character and outlive the cases.
    const char* soda = kSodaBoxEmptied.data();
    // The crackers cases from the emptied box onwards use this marker for the soda in place of the
    // plain one.
    const char* sodaChanged = kSodaMarkerAfterCrackerz.data();
    const char* milk = kMilkBoxEmptied.data();
    const char* crackerz = kCrackerzBoxEmptied.data();
    struct Case {
        const char* name;
        Saved saved;
        const char* firstMission; // once the shop has settled; empty: any that leads on
    };
    // Every state a quit can leave in play: after each write of the first batch, the crackers
    // batch and a batch of the last stage (a box emptied in a run comes back whole in the next).
    const Case cases[] = {
        {"a new game", {}, "Welcome to your new supermarket! Press Start to get your first job"},
        {"the soda box paid", {.orderedBoxes = "w--"}, "Good now Pick the order from outside the shop"},
        {"the soda box emptied, the milk not ordered",
         {.pro = soda, .orderedBoxes = "s--"},
         "Good now Pick the order from outside the shop"},
        {"the soda box emptied and marked, not yet counted",
         {.pro = soda, .orderedBoxes = "w--"},
         "Good now Pick the order from outside the shop"},
        {"both boxes paid", {.orderedBoxes = "ww-"}, "Good now Pick the order from outside the shop"},
        {"the soda box emptied", {.pro = soda, .orderedBoxes = "sw-"}, ""},
        {"the milk box emptied", {.pro_ = milk, .orderedBoxes = "ws-"}, ""},
        {"both boxes emptied", {.pro = soda, .pro_ = milk, .orderedBoxes = "ss-"}, ""},
        {"the first batch sold, its boxes not yet forgotten",
         {.stage = 1, .pro = soda, .pro_ = milk, .orderedBoxes = "ss-"},
         ""},
        {"the first batch sold", {.stage = 1, .pro = soda, .pro_ = milk, .orderedBoxes = "---"}, ""},
        {"the crackers box paid in stage 1",
         {.stage = 1, .pro = soda, .pro_ = milk, .orderedBoxes = "--w"},
         ""},
        {"continued after the first batch", {.stage = 2, .pro = soda, .pro_ = milk}, ""},
        {"the crackers box paid", {.stage = 2, .pro = soda, .pro_ = milk, .orderedBoxes = "--w"}, ""},
        {"the crackers box emptied",
         {.stage = 2, .pro = sodaChanged, .pro_ = milk, .product = crackerz, .orderedBoxes = "--s"},
         ""},
        {"the crackers batch sold",
         {.stage = 2, .pro = sodaChanged, .pro_ = milk, .product = crackerz, .orderedBoxes = "---"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the host, so the folder is removed only after the host is destroyed.
        testsupport::TempDir data;
        app::Options options;
        options.headless = true;
        options.dataDir = data.path().string();
        app::GameHost host(options);
        settings::SettingsStore& store = settings::store();
        // The values go in after the host is built on its own data folder and before the shop
        // loads, so that the scene starts on them as after a restart.
        store.setInt(prefs::kOrderProducts, c.saved.stage);
        store.setString(prefs::kPro, c.saved.pro);
        store.setString(prefs::kPro_, c.saved.pro_);
        store.setString(prefs::kProduct, c.saved.product);
        store.setString(prefs::kOrderedBoxes, c.saved.orderedBoxes);
        host.world().loadSceneNow(scenes::kShop);
        Follower follower(host);
        // Thirty frames let the shop settle before its first mission is read.
        script::ScriptRunner(host).stepFrames(30);
        // Where no text is given, the first mission is still tested, since following it must lead
        // to the end.
        if (*c.firstMission != '\0') {
            EXPECT_EQ(follower.mission(), c.firstMission);
        }
        follower.followToTheEndOfStocking();
        host.shutdown();
    }
}

} // namespace
