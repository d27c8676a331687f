/*
 * Steps small worlds by hand to check three feedback behaviours: a message that hides itself after
 * a delay, a coin animation switched off two seconds after a call, and a sound played at each
 * appearance. The two fixtures build one object each and run a single frame before the test body;
 * after that, game time passes only when a test steps the world. The sound tests build their own
 * world, register a recording backend before adding a source, and then count the Play events by
 * clip name.
 */
#include "game/interaction/MyAutoHide.h"
#include "game/interaction/MyOnEnableDisable.h"
#include "game/interaction/autoOffAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::kFrame;

class AutoHideTest : public ::testing::Test {
protected:
    // The message is hidden before the first frame, so the wait measured in a test starts from
    // that test's own setActive(true).
    AutoHideTest() {
        world.build([&] {
            message = &world.createObject("Product_added");
            addAutoHide(*message);
            message->setActive(false);
        });
        world.step(kFrame);
    }
    bool shown() const { return message->activeSelf(); }

    eng::World world;
    eng::SceneObject* message = nullptr;
};

TEST_F(AutoHideTest, AMessageStaysForItsDelayFromEachTimeItIsShown) {
    // Times in seconds after the first show, each with what happens then and what shows.
    struct Step {
        double at;
        int action; // 0: only look, 1: show, -1: hide
        bool expectShown;
    };
    struct Case {
        const char* name;
        float delay;
        std::vector<Step> steps;
    };
    // The checks bracket the end of each wait. In the third case the first show at 0 s would run
    // out at about 3 s, so the looks at 3.5 and 3.9 fail if hiding at 0.5 s left that wait alive.
    // The second show at 1 s ends at 1 + 3 = 4 s, between 3.9 and 4.1.
    const std::vector<Case> cases = {
        {"default delay", MyAutoHide::kDefaultHideDelay, {{0.0, 1, true}, {2.9, 0, true}, {3.1, 0, false}}},
        {"scene delay", 0.5f, {{0.0, 1, true}, {0.4, 0, true}, {0.6, 0, false}}},
        {"hidden early, shown again at 1 s",
         MyAutoHide::kDefaultHideDelay,
         {{0.0, 1, true}, {0.5, -1, false}, {1.0, 1, true}, {3.5, 0, true}, {3.9, 0, true}, {4.1, 0, false}}},
        {"shown again after it hid itself",
         MyAutoHide::kDefaultHideDelay,
         {{0.0, 1, true}, {3.1, 0, false}, {5.0, 1, true}, {7.9, 0, true}, {8.1, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        message->getComponent<MyAutoHide>()->hideDelay = c.delay;
        // One message serves all the cases. Hiding it here makes the show at 0.0 a real change
        // from hidden to shown, which is what starts a wait.
        message->setActive(false);
        double elapsed = 0.0;
        for (const Step& step : c.steps) {
            // The times are absolute, so only the difference is stepped: going from 2.9 to 3.1
            // runs 0.2 s.
            testsupport::stepSeconds(world, step.at - elapsed);
            elapsed = step.at;
            // The state is read straight after the action with no frame between, so showing and
            // hiding must take effect at once.
            if (step.action != 0) message->setActive(step.action > 0);
            EXPECT_EQ(shown(), step.expectShown) << "at " << step.at << " s";
        }
    }
}

// Only scaled time counts towards the delay. The wait gets 1.0 s before the pause, nothing from
// the ten paused seconds, then 1.9 s for a total of 2.9, and the last 0.2 s carries it past 3.
TEST_F(AutoHideTest, TheWaitHoldsWhileTheGameIsPaused) {
    message->setActive(true);
    testsupport::stepSeconds(world, 1.0);
    world.setTimeScale(0.0f);
    testsupport::stepSeconds(world, 10.0);
    EXPECT_TRUE(shown());
    world.setTimeScale(1.0f);
    testsupport::stepSeconds(world, 1.9);
    EXPECT_TRUE(shown());
    testsupport::stepSeconds(world, 0.2);
    EXPECT_FALSE(shown());
}

// The object stays active throughout and only the component is toggled. The toggle comes at 2 s,
// so the new wait ends at 5 s: the message still shows at 4.0 and is gone at 5.1.
TEST_F(AutoHideTest, SwitchingTheBehaviourOffAndOnStartsAFreshWait) {
    message->setActive(true);
    testsupport::stepSeconds(world, 2.0);
    MyAutoHide& autoHide = *message->getComponent<MyAutoHide>();
    autoHide.setEnabled(false);
    autoHide.setEnabled(true);
    testsupport::stepSeconds(world, 2.0); // the first wait would have ended at 3 s
    EXPECT_TRUE(shown());
    testsupport::stepSeconds(world, 1.1);
    EXPECT_FALSE(shown());
}

TEST_F(AutoHideTest, AddingItAgainOnlyChangesTheDelay) {
    // The fixture has already added the behaviour with the default delay, so this second call must
    // find it, store 1.5 and return the same component.
    MyAutoHide& again = addAutoHide(*message, 1.5f);
    EXPECT_EQ(&again, message->getComponent<MyAutoHide>());
    size_t count = 0;
    // Walking all the components catches a duplicate, which getComponent alone would not reveal
    // because it returns a single one.
    for (auto* component : message->components())
        count += dynamic_cast<MyAutoHide*>(component) ? 1 : 0;
    EXPECT_EQ(count, 1u);
    message->setActive(true);
    testsupport::stepSeconds(world, 1.6);
    EXPECT_FALSE(shown());
}

class CoinAutoOffTest : public ::testing::Test {
protected:
    // Unlike the message above, the coins object starts active, so the tests look for the moment
    // it goes off.
    CoinAutoOffTest() {
        world.build([&] {
            coins = &world.createObject("Coins_anim");
            autoOff = &addCoinAutoOff(*coins);
        });
        world.step(kFrame);
    }
    eng::World world;
    eng::SceneObject* coins = nullptr;
    autoOffAnimation* autoOff = nullptr;
};

TEST_F(CoinAutoOffTest, CoinActivationSwitchesTheAnimationOffTwoSecondsLater) {
    // The helper is given only the object, so it must have pointed coinAnimation at that object
    // itself.
    EXPECT_EQ(autoOff->coinAnimation.get(), coins);
    autoOff->coinActivation();
    testsupport::stepSeconds(world, 1.9);
    EXPECT_TRUE(coins->activeSelf());
    testsupport::stepSeconds(world, 0.2);
    EXPECT_FALSE(coins->activeSelf());
}

// The pause begins right after the call, before any frame has run. The five paused seconds add
// nothing, and the full two seconds are still to come when time runs again.
TEST_F(CoinAutoOffTest, TheDelayedCallHoldsWhileTheGameIsPaused) {
    autoOff->coinActivation();
    world.setTimeScale(0.0f);
    testsupport::stepSeconds(world, 5.0);
    EXPECT_TRUE(coins->activeSelf());
    world.setTimeScale(1.0f);
    testsupport::stepSeconds(world, 2.1);
    EXPECT_FALSE(coins->activeSelf());
}

TEST_F(CoinAutoOffTest, OffHidesAtOnceAndAMissingAnimationIsIgnored) {
    // No frame is stepped before the check, so this call has to hide the object directly and not
    // through a delay.
    autoOff->coinActivationOff();
    EXPECT_FALSE(coins->activeSelf());
    coins->setActive(true);
    // The reference is cleared before the call is scheduled, so both the call and the later
    // switch-off meet a null animation. Neither may touch the object or write to the log.
    autoOff->coinAnimation = nullptr;
    eng::CapturingLogSink log;
    autoOff->coinActivation();
    testsupport::stepSeconds(world, 2.5); // the switch-off is due after 2 s
    EXPECT_TRUE(coins->activeSelf());
    EXPECT_TRUE(log.lines.empty());
}

TEST(MyOnEnableDisableTest, EveryAppearanceSoundsFromTheStart) {
    // The source may sit before or after the behaviour on the object.
    for (const bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst ? "source first" : "behaviour first");
        audio::RecordingAudioBackend backend; // outlives the world and its sources
        eng::World world;
        world.setService<audio::AudioBackend>(&backend);
        const audio::AudioClipPtr pop = audio::AudioClip::make("pop", 0.5f);
        eng::SceneObject* panel = nullptr;
        audio::AudioSource* source = nullptr;
        world.build([&] {
            panel = &world.createObject("Panel");
            if (sourceFirst) source = &panel->addComponent<audio::AudioSource>();
            auto& sound = panel->addComponent<MyOnEnableDisable>();
            if (!sourceFirst) source = &panel->addComponent<audio::AudioSource>();
            // The source starts with a different clip, so finding "pop" in it later proves that
            // the behaviour put it there.
            source->clip = audio::AudioClip::make("other", 3.0f);
            sound.Interaction = source;
            sound.Interaction_raycast = pop;
            panel->setActive(false);
        });
        world.step(kFrame);
        EXPECT_EQ(backend.count(audio::AudioEventKind::Play, "pop"), 0u) << "hidden objects make no sound";

        panel->setActive(true);
        EXPECT_EQ(source->clip, pop);
        EXPECT_EQ(backend.count(audio::AudioEventKind::Play, "pop"), 1u);
        // The clip lasts 0.5 s, so at 0.2 s it is cut off in the middle. The second appearance
        // must begin again at 0.0 and not carry on from 0.2.
        testsupport::stepSeconds(world, 0.2);
        panel->setActive(false);
        panel->setActive(true);
        EXPECT_EQ(backend.count(audio::AudioEventKind::Play, "pop"), 2u);
        // An exact comparison works because no frame has run since the panel was shown again.
        EXPECT_EQ(source->playbackTime(), 0.0);
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST(MyOnEnableDisableTest, AddAppearanceSoundReusesTheObjectsSource) {
    audio::RecordingAudioBackend backend;
    eng::World world;
    world.setService<audio::AudioBackend>(&backend);
    eng::SceneObject& panel = world.createObject("Panel");
    auto& existing = panel.addComponent<audio::AudioSource>();
    // The panel is hidden before the sound is added, so adding it plays nothing and the one Play
    // counted below comes from the show.
    panel.setActive(false);
    MyOnEnableDisable& sound = addAppearanceSound(panel, audio::AudioClip::make("pop", 0.5f));
    EXPECT_EQ(sound.Interaction.get(), &existing);
    panel.setActive(true);
    EXPECT_EQ(backend.count(audio::AudioEventKind::Play, "pop"), 1u);
}

TEST(MyOnEnableDisableTest, WithoutASourceNothingHappens) {
    audio::RecordingAudioBackend backend;
    eng::World world;
    world.setService<audio::AudioBackend>(&backend);
    eng::SceneObject& panel = world.createObject("Panel");
    // A source on the object that the behaviour was not given: it stays silent and keeps its clip.
    auto& other = panel.addComponent<audio::AudioSource>();
    const audio::AudioClipPtr own = audio::AudioClip::make("own", 1.0f);
    other.clip = own;
    panel.setActive(false);
    // Interaction is left unset on purpose. The behaviour must not go looking for a source on its
    // own object, even though one is there.
    panel.addComponent<MyOnEnableDisable>().Interaction_raycast = audio::AudioClip::make("pop", 0.5f);
    panel.setActive(true);
    EXPECT_TRUE(backend.events().empty());
    EXPECT_EQ(other.clip, own);
    EXPECT_FALSE(other.isPlaying());
}

} // namespace
