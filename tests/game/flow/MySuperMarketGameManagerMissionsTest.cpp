/*
 * Walks the game manager through the mission steps, from the first order to opening the shop, and
 * through restarts at each saved stage. Each step is called directly, and the tests then check the
 * panels, colliders, quest text and target it leaves. The mission text lives in two places: quest_
 * holds it whole at once, while the label fills letter by letter and needs time to run. Restart
 * reads its stage from the store, does part of its work at once and the rest after a 0.3 second
 * wait, so its test looks both before and after that moment.
 */
#include "MissionFixture.h"

#include "game/flow/PrefsKeys.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using missiontest::MissionFixture;

constexpr const char* kOtherPriceAlso = "Now you have to set the other products price also";
// The soda and milk steps word the same instruction differently, and the tests use that to tell
// which confirmation wrote the text last. The crackers step uses the soda wording.
constexpr const char* kSodaLastToSign =
    "Now go outside the shop and change tag close to open for the customers";
constexpr const char* kMilkLastToSign =
    "Now go outside the shop and change badge closed into open for the customers";

class MissionStepsTest : public MissionFixture {
protected:
    // Lets the typewriter finish, so that the label can be read whole.
    std::string typedText() {
        // Eight seconds must cover the longest text read this way, kSodaLastToSign with 70
        // characters. A longer text or a slower typewriter may need more.
        runSeconds(8.0);
        return label->text;
    }
};

TEST_F(MissionStepsTest, UpdateMissionShowsTheFirstOrderAndKeepsTheTarget) {
    // Sets a target first, since the step changes only the text and the panel and must leave this
    // as it was.
    quest->currentQuestPosition = manager->Screen_destination;
    manager->Update_mission();
    EXPECT_TRUE(isShown(manager->Mission_panel));
    EXPECT_EQ(quest->quest_, "Order one type of Fridge Item");
    EXPECT_EQ(target(), manager->Screen_destination.get());
    EXPECT_EQ(label->text, "O") << "the typewriter starts again";
    EXPECT_EQ(typedText(), "Order one type of Fridge Item");
}

TEST_F(MissionStepsTest, DestinationPointsTheIndicatorAtTheMissionTarget) {
    // Destination() takes the target from the mission holder rather than as an argument, so the
    // mission must be set before the call.
    quest->currentQuestPosition = manager->Counter_destination;
    manager->Destination();
    EXPECT_EQ(indicator->targetDestination.get(), manager->Counter_destination.get());
    EXPECT_TRUE(indicator->object().activeSelf());
}

TEST_F(MissionStepsTest, DestinationWithoutAMissionHolderDoesNothing) {
    // With no mission holder there is no target to read, so the indicator must neither be shown
    // nor be given one.
    manager->Quest = nullptr;
    manager->Destination();
    EXPECT_FALSE(indicator->object().activeSelf());
    EXPECT_FALSE(indicator->targetDestination);
}

TEST_F(MissionStepsTest, PickingUpABoxAsksToPlaceTheProducts) {
    manager->Place_products_panel();
    EXPECT_TRUE(isShown(manager->Mission_panel));
    EXPECT_EQ(typedText(), "Now you have to place the products");
}

TEST_F(MissionStepsTest, OpeningAPricePanelHidesTheTouchControls) {
    struct Case {
        const char* operation;
        eng::ObjectRef panel;
    };
    for (const Case& c : {Case{"Setsoda_price", manager->Soda_setprice_panel},
                          Case{"Setmilk_price", manager->Milk_setprice_panel},
                          Case{"Setcrackerz_price", manager->Crackerz_setprice_panel}}) {
        SCOPED_TRACE(c.operation);
        // The round before hid both controls, so they are shown again to make this round's hiding
        // visible.
        manager->Joystick->setActive(true);
        manager->Lookpad->setActive(true);
        // The operation is sent by its name, and the result says whether a receiver took it. A
        // renamed or unregistered operation therefore fails here, before the panel checks.
        ASSERT_TRUE(world.sendMessage(manager->object(), c.operation));
        EXPECT_FALSE(isShown(manager->Joystick));
        EXPECT_FALSE(isShown(manager->Lookpad));
        EXPECT_TRUE(isShown(c.panel));
    }
}

// Confirmations are counted, not kinds: the second leads to the shop sign, with the text of
// the kind confirmed last; any other leads to the other kind's first badge.
TEST_F(MissionStepsTest, TheTapCounterCountsConfirmations) {
    enum Kind { Soda, Milk };
    struct Case {
        std::vector<Kind> confirmations;
        const char* text;
        int target; // index in Price_badges, or -1 for the closed sign
    };
    // Soda twice reaches the sign just as soda then milk does, since kinds are not remembered.
    // With three confirmations the count has passed 2, so the text goes back to the other price:
    // soda, milk, milk ends on milk and points to badge 0.
    const std::vector<Case> cases{
        {{Soda}, kOtherPriceAlso, 4},
        {{Milk}, kOtherPriceAlso, 0},
        {{Soda, Soda}, kSodaLastToSign, -1},
        {{Milk, Soda}, kSodaLastToSign, -1},
        {{Soda, Milk}, kMilkLastToSign, -1},
        {{Soda, Soda, Soda}, kOtherPriceAlso, 4},
        {{Soda, Milk, Milk}, kOtherPriceAlso, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirmations.size());
        // The manager is shared by all rounds, so the count, the sign's collider and the sign's
        // destination are put back by hand. Otherwise a one-confirmation round would see the sign
        // still armed from an earlier round.
        manager->Tap_counter = 0;
        manager->Shop_closed_badge->getComponent<physics::BoxCollider>()->setEnabled(false);
        manager->Shopbadge_destination->setActive(false);
        for (Kind kind : c.confirmations) {
            (kind == Soda ? manager->Soda_setprice_panel : manager->Milk_setprice_panel)->setActive(true);
            // Recreates what an open price panel looks like, with the touch controls hidden, so
            // that the confirmation has something to restore.
            manager->Joystick->setActive(false);
            manager->Lookpad->setActive(false);
            if (kind == Soda) {
                manager->Setsoda_price_done();
            } else {
                manager->Setmilk_price_done();
            }
            EXPECT_FALSE(isShown(kind == Soda ? manager->Soda_setprice_panel : manager->Milk_setprice_panel));
            EXPECT_TRUE(isShown(manager->Joystick));
            EXPECT_TRUE(isShown(manager->Lookpad));
            EXPECT_TRUE(isShown(manager->Mission_panel));
        }
        // The count keeps rising past 2 and is not wrapped or reset by reaching the sign.
        EXPECT_EQ(manager->Tap_counter, static_cast<int>(c.confirmations.size()));
        EXPECT_EQ(quest->quest_, c.text);
        const bool toSign = c.target < 0;
        EXPECT_EQ(target(),
                  toSign ? manager->Shop_closed_badge.get() : manager->Price_badges[c.target].get());
        // The second confirmation armed the sign; later ones leave it so.
        const bool signArmed = c.confirmations.size() >= 2;
        EXPECT_EQ(colliderOn(manager->Shop_closed_badge), signArmed);
        EXPECT_EQ(isShown(manager->Shopbadge_destination), signArmed);
    }
}

TEST_F(MissionStepsTest, TheCrackersConfirmationGoesStraightToTheSign) {
    // Any value other than a fresh zero will do: the crackers step must neither raise the count
    // nor depend on it being 2.
    manager->Tap_counter = 5;
    manager->Crackerz_setprice_panel->setActive(true);
    // The fixture creates this collider enabled, so it is switched off here to show that the step
    // itself turns it on.
    manager->Shopbadge_destination->getComponent<physics::BoxCollider>()->setEnabled(false);
    manager->Setcrackerz_price_done();
    EXPECT_EQ(manager->Tap_counter, 5);
    EXPECT_FALSE(isShown(manager->Crackerz_setprice_panel));
    EXPECT_TRUE(isShown(manager->Joystick));
    EXPECT_TRUE(isShown(manager->Shopbadge_destination));
    EXPECT_TRUE(colliderOn(manager->Shopbadge_destination));
    EXPECT_TRUE(colliderOn(manager->Shop_closed_badge));
    EXPECT_EQ(target(), manager->Shop_closed_badge.get());
    EXPECT_EQ(typedText(), kSodaLastToSign);
}

TEST_F(MissionStepsTest, OpeningTheShopSendsThePlayerToTheCounter) {
    // Swaps the two badges and moves the mission on to the counter, whose destination was hidden
    // until now.
    manager->Shopclosedto_openbadge();
    EXPECT_FALSE(isShown(manager->Shop_closed_badge));
    EXPECT_TRUE(isShown(manager->Shop_open_badge));
    EXPECT_TRUE(isShown(manager->Counter_destination));
    EXPECT_TRUE(isShown(manager->Mission_panel));
    EXPECT_EQ(target(), manager->Counter_destination.get());
    EXPECT_EQ(typedText(), "Now go to the shop counter and wait for the customers");
}

// One saved stage and what a restart from it should leave. The first fields hold at once, while
// the last two describe the scene after the delayed part has run.
struct RestartCase {
    int stage;
    const char* text;
    const char* target; // name of the target object
    int stageAfter;
    // True when the restart also sends the player and the customers back to their places and
    // clears the counter.
    bool shopReset;
    bool laptopArmed;  // Screen_destination shown with its collider on, 0.3 s later
    bool counterShown; // Counter_destination shown, 0.3 s later
};

class RestartTest : public MissionFixture, public ::testing::WithParamInterface<RestartCase> {
protected:
    // Prepares a shop in the middle of play: one customer in the manager's list, another in the
    // counter's list with a product copy, and the player away from the respawn point. Each of
    // these must change in a shop reset and stay as it is otherwise.
    void SetUp() override {
        MissionFixture::SetUp();
        waiting = addCustomer("Waiting", {2, 0, 3});
        atCounter = addCustomer("AtCounter", {0, 0, 1});
        manager->AddCustomerToArray(*waiting.object);
        handler->AddCustomer(*atCounter.object);
        // The reference becomes empty when the object is destroyed, so the test can keep it and
        // check later whether the copy is gone.
        copy = world.createObject("CounterCopy");
        atCounter.controller->instantiatedCans.push_back(copy);
        world.step(missiontest::kFrame);
        player->setPosition({5, 0, 5});
        // Where the second box drop left the mission, with the game stopped by a batch end.
        quest->currentQuestPosition = manager->Price_badges[0];
        manager->Congrats_panel->setActive(true);
        manager->Screen_destination->setActive(false);
        // Both destination colliders start off, because the fixture enables them and a restart
        // that forgot to arm them would otherwise pass.
        manager->Screen_destination->getComponent<physics::BoxCollider>()->setEnabled(false);
        manager->Counter_destination->getComponent<physics::BoxCollider>()->setEnabled(false);
        // Restart must set the scale back to 1 itself: the delayed part runs on scaled time and
        // would never come due while it is zero.
        world.setTimeScale(0.0f);
    }

    Customer waiting;
    Customer atCounter;
    eng::ObjectRef copy;
};

TEST_P(RestartTest, EachStageRestartsItsOwnWay) {
    const RestartCase& c = GetParam();
    store().setInt(prefs::kOrderProducts, c.stage);
    manager->Restart();

    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(quest->quest_, c.text);
    EXPECT_EQ(target()->name(), c.target);
    EXPECT_EQ(store().getInt(prefs::kOrderProducts), c.stageAfter) << "written at once";
    EXPECT_FALSE(isShown(manager->Congrats_panel));
    EXPECT_TRUE(isShown(manager->Mission_panel));
    // The player and customers are sent back within the call, before any frame runs. This covers
    // customers from both lists, although the lists themselves are joined only after the wait.
    if (c.shopReset) {
        EXPECT_EQ(player->position(), manager->Player_respawn_pos->position());
        for (const Customer& customer : {waiting, atCounter}) {
            SCOPED_TRACE(customer.object->name());
            EXPECT_EQ(customer.object->position(), manager->Spawn_pos->position());
            EXPECT_FALSE(customer.object->activeSelf());
            EXPECT_FALSE(customer.walker->isMoving);
            EXPECT_EQ(customer.walker->waypointIndex(), 0);
            EXPECT_EQ(customer.animator->currentState(), "idle");
        }
    } else {
        EXPECT_EQ(player->position(), eng::Vec3(5, 0, 5));
        EXPECT_TRUE(waiting.object->activeSelf());
    }

    // 0.25 and then 0.1 seconds fall on either side of the 0.3 second wait, at 0.25 and 0.35. The
    // counter list still holding its customer at the first point shows that the delayed part has
    // not run early.
    runSeconds(0.25);
    EXPECT_EQ(handler->Counter_customers.size(), 1u) << "nothing before 0.3 s";
    runSeconds(0.1);
    EXPECT_EQ(isShown(manager->Screen_destination), c.laptopArmed);
    EXPECT_EQ(colliderOn(manager->Screen_destination), c.laptopArmed);
    EXPECT_EQ(isShown(manager->Counter_destination), c.counterShown);
    // The collider follows the shop reset, not whether the destination is shown: after stage 1 the
    // counter is armed but still hidden, while the player is sent to the laptop.
    EXPECT_EQ(colliderOn(manager->Counter_destination), c.shopReset);
    if (c.shopReset) {
        EXPECT_TRUE(isShown(manager->Customer_counter_stopper));
        EXPECT_FALSE(isShown(manager->Customer_wait_stopper));
        EXPECT_FALSE(isShown(manager->Customer_wait_stopper2));
        EXPECT_TRUE(handler->Counter_customers.empty());
        // The waiting customer keeps index 0 and the one from the counter is appended, so nobody
        // is lost or listed twice.
        ASSERT_EQ(manager->Customers.size(), 2u);
        EXPECT_EQ(manager->Customers[1].get(), atCounter.object) << "the counter list joins the end";
        EXPECT_TRUE(atCounter.controller->instantiatedCans.empty());
        EXPECT_FALSE(copy) << "the counter copy is gone";
    } else {
        // Without a shop reset the counter customer stays in its list and the product copy
        // survives.
        EXPECT_EQ(handler->Counter_customers.size(), 1u);
        EXPECT_TRUE(copy);
    }
}

// Stage 0 changes only the mission and leaves the shop alone. Stages 1 and 2 both reset it, but
// stage 1 arms the laptop and saves stage 2, whereas stage 2 shows the counter and keeps its
// number.
INSTANTIATE_TEST_SUITE_P(
    Stages, RestartTest,
    ::testing::Values(
        RestartCase{0, "Now you have to set the products price", "PriceBadge0", 0, false, false, false},
        RestartCase{1, "There is a list of various items in the laptop for ordering,Go and order them",
                    "Screen_destination", 2, true, true, false},
        RestartCase{2, "Go at counter and wait for the customers", "Counter_destination", 2, true, false,
                    true}));

using RestartAgainTest = MissionFixture;

TEST_F(RestartAgainTest, AfterStageOneTheNextRestartTakesTheStageTwoBranch) {
    store().setInt(prefs::kOrderProducts, 1);
    manager->Restart();
    // No frame runs between the two calls, so the second one depends on the first having already
    // written stage 2 to the store, not on its delayed part. The stage then stays at 2 instead of
    // rising with each restart.
    manager->Restart();
    EXPECT_EQ(quest->quest_, "Go at counter and wait for the customers");
    EXPECT_EQ(store().getInt(prefs::kOrderProducts), 2);
}

} // namespace
