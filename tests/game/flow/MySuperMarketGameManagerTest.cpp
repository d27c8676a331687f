/*
 * Runs the shop's game manager in a world of two scenes: 1 is a bare menu, 2 holds the manager
 * with its coin label and two hidden panels. The preferences store carries the balance from one
 * scene to the next, while the manager's own counters end with its scene. Tests that need a stored
 * balance write it before build(), because the manager settles and shows the balance as the scene
 * starts.
 */
#include "game/flow/MySuperMarketGameManager.h"
#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using testsupport::kFrame;

class GameManagerTest : public testsupport::StoreFixture {
protected:
    void build() {
        world.registerScene(1, [](eng::World& w) { w.createObject("MenuMarker"); });
        // This function runs again on a reload of scene 2 and then points manager and label at the
        // new objects; pointers copied before a reload go stale.
        world.registerScene(2, [this](eng::World& w) {
            manager = &w.createObject("GameManager").addComponent<MySuperMarketGameManager>();
            label = &w.createObject("Coins").addComponent<ui::TextLabel>();
            manager->Coins = label;
            eng::SceneObject& pause = w.createObject("PausePnl");
            pause.setActive(false);
            manager->PausePnl = pause;
            eng::SceneObject& loading = w.createObject("Loadingpnl");
            loading.setActive(false);
            manager->Loadingpnl = loading;
        });
        world.loadSceneNow(2);
        world.step(kFrame);
    }
    void runSeconds(double seconds) { testsupport::stepSeconds(world, seconds); }

    eng::World world;
    MySuperMarketGameManager* manager = nullptr;
    ui::TextLabel* label = nullptr;
};

TEST_F(GameManagerTest, FirstStartSeedsThirteenCoins) {
    build();
    EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), 13.0f);
    EXPECT_EQ(label->text, "$ 13");
    EXPECT_EQ(MySuperMarketGameManager::ins, manager);
}

// Zero is a new game's balance. Not a number, infinite, or below the cheapest box while no box is
// paid for (the shelves are empty when the shop starts) leave the player nothing to do: the shop
// starts with 13 coins again. With a box to sell, any balance is kept.
TEST_F(GameManagerTest, ABalanceThatCannotBePlayedOnStartsAgainWithThirteenCoins) {
    struct Case {
        float stored;
        const char* boxes;
        float expected;
        const char* shown;
    };
    // A letter in the boxes text stands for a paid box, so -5 is kept with "--s" but not with
    // "---". 2.1 is under the cheapest price and 2.11f is not, while 1e-45f shows that a balance
    // just off zero gets no special treatment. The infinite and NaN rows with "w--" show that a
    // paid box does not save such a balance.
    for (const Case& c : {Case{0.0f, "---", 13.0f, "$ 13"}, Case{0.01f, "---", 13.0f, "$ 13"},
                          Case{0.01f, "-w-", 0.01f, "$ 0.01"}, Case{-5.0f, "--s", -5.0f, "$ -5"},
                          Case{-5.0f, "---", 13.0f, "$ 13"}, Case{2.1f, "---", 13.0f, "$ 13"},
                          Case{1e-45f, "---", 13.0f, "$ 13"}, Case{2.11f, "---", 2.11f, "$ 2.11"},
                          Case{3.67000055f, "---", 3.67000055f, "$ 3.67"},
                          Case{std::numeric_limits<float>::quiet_NaN(), "w--", 13.0f, "$ 13"},
                          Case{std::numeric_limits<float>::infinity(), "w--", 13.0f, "$ 13"},
                          Case{-std::numeric_limits<float>::infinity(), "---", 13.0f, "$ 13"}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " with boxes " + c.boxes);
        store().setFloat(prefs::kTotalCurrency, c.stored);
        store().setString(prefs::kOrderedBoxes, c.boxes);
        build();
        // The kept balance must come back unrounded: 3.67000055f stays as stored although the
        // label shows $ 3.67.
        EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), c.expected);
        EXPECT_EQ(label->text, c.shown);
    }
}

TEST_F(GameManagerTest, ABalanceOfAnotherTypeStartsAgainWithThirteenCoins) {
    // The text "42" is not read as a number, so the balance becomes 13 and not 42.
    store().setString(prefs::kTotalCurrency, "42");
    build();
    EXPECT_EQ(store().getFloat(prefs::kTotalCurrency), 13.0f);
    EXPECT_EQ(label->text, "$ 13");
}

TEST_F(GameManagerTest, PauseAndResume) {
    build();
    manager->PauseFunction();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(manager->PausePnl->activeSelf());
    manager->ResumeBtn();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(manager->PausePnl->activeSelf());
}

TEST_F(GameManagerTest, HomeWhilePausedLoadsTheMenuAfterFourAndAHalfSeconds) {
    build();
    manager->PauseFunction();
    manager->HomeBtn();
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(manager->Loadingpnl->activeSelf());
    // 4.4 s and then 0.2 s more put the 4.5 s wait between two checks, one just before its end and
    // one just after.
    runSeconds(4.4);
    EXPECT_EQ(world.sceneIndex(), 2);
    runSeconds(0.2);
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_EQ(MySuperMarketGameManager::ins, nullptr);
}

TEST_F(GameManagerTest, RestartReloadsTheShopKeepingPersistedValues) {
    build();
    store().setFloat(prefs::kTotalCurrency, 7.5f);
    manager->Tap_counter = 2;
    manager->Count = 2;
    // The reference turns false once its object is gone, which the manager pointer cannot show
    // because the reload overwrites it.
    const eng::ObjectRef before(manager->object());
    manager->Restartbtn();
    manager->Restartbtn(); // a second press starts a second wait; the first to end wins
    runSeconds(4.6);
    EXPECT_FALSE(before) << "the old scene's manager is gone";
    EXPECT_EQ(MySuperMarketGameManager::ins, manager);
    EXPECT_EQ(manager->Tap_counter, 0);
    EXPECT_EQ(manager->Count, 0);
    EXPECT_EQ(label->text, "$ 7.5");
    // The first wait has ended by 4.6 s; five further seconds outlast the second one, so a
    // leftover wait would raise this count.
    const uint64_t loads = world.scenesLoaded();
    runSeconds(5.0);
    EXPECT_EQ(world.scenesLoaded(), loads) << "the second wait ended with the old scene";
}

} // namespace
