/*
 * Drives audio sources inside a stepped world and checks both their own state and the events that
 * reach a recording backend. The backend is registered with the world as a service, so a source is
 * never handed to it directly. Time moves only when a test steps frames, which makes clip ends
 * exact and repeatable. Playing state comes from the source, while kinds, clip names, times and
 * volumes come from the recorded events.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using audio::AudioEventKind;

struct AudioSourceTest : ::testing::Test {
    audio::RecordingAudioBackend backend; // outlives the world, whose teardown stops its sources
    eng::World world;
    // Members are initialised in declaration order: the object needs the world, and the source
    // needs the object.
    eng::SceneObject& object = world.createObject("Scanner");
    audio::AudioSource& source = object.addComponent<audio::AudioSource>();
    audio::AudioClipPtr typing = audio::AudioClip::make("typing", 1.0f);
    audio::AudioClipPtr beep = audio::AudioClip::make("beep", 0.25f);

    // The source already exists when the backend is registered, so the tests that expect events
    // rely on a source noticing a service set after it was added.
    AudioSourceTest() { world.setService<audio::AudioBackend>(&backend); }
    // Splits the time evenly over the frames, so 0.5 seconds in 5 frames gives steps of 0.1. The
    // frame count must be positive because it is the divisor.
    void advance(float seconds, int frames) {
        testsupport::stepFrames(world, frames, seconds / static_cast<float>(frames));
    }
};

TEST_F(AudioSourceTest, PlayRunsOnRealTimeEvenWhilePausedAndIsRecorded) {
    source.clip = typing;
    world.setTimeScale(0.0f);
    advance(0.5f, 5);
    source.play();
    advance(0.5f, 5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.playbackTime(), 0.5, 1e-6);
    // Playback now totals 1.1 seconds against a 1.0 second clip, so it has ended by itself. The
    // single event below shows that such an end records no Stop.
    advance(0.6f, 6);
    EXPECT_FALSE(source.isPlaying());

    ASSERT_EQ(backend.events().size(), 1u);
    const audio::AudioEvent& event = backend.events().front();
    EXPECT_EQ(event.kind, AudioEventKind::Play);
    EXPECT_EQ(event.object, "Scanner");
    EXPECT_EQ(event.clip, "typing");
    EXPECT_NEAR(event.time, 0.5, 1e-6);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutChangingTheClipAndStopSilencesEverything) {
    source.clip = typing;
    source.loop = true;
    source.play();
    source.playOneShot(beep);
    source.playOneShot(beep);
    EXPECT_EQ(source.clip, typing);
    // Both 0.25 second beeps are long over after 5 seconds, so only the loop can keep the source
    // playing.
    advance(5.0f, 10);
    EXPECT_TRUE(source.isPlaying()); // looping
    source.stop();
    EXPECT_FALSE(source.isPlaying());

    source.loop = false;
    // The clip is still set but was not started again, so the beep alone makes the source count as
    // playing, until 0.3 seconds outlast its 0.25.
    source.playOneShot(beep);
    EXPECT_TRUE(source.isPlaying());
    advance(0.3f, 3);
    EXPECT_FALSE(source.isPlaying());

    EXPECT_EQ(backend.count(AudioEventKind::Play, "typing"), 1u);
    EXPECT_EQ(backend.count(AudioEventKind::OneShot, "beep"), 3u);
    EXPECT_EQ(backend.count(AudioEventKind::Stop, "typing"), 1u);
}

TEST_F(AudioSourceTest, HiddenOrDisabledSourcePlaysNothingAndHidingAPlayingOneStopsIt) {
    source.clip = typing;
    source.play();
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    source.playOneShot(beep);
    object.setActive(true);
    EXPECT_FALSE(source.isPlaying()); // the clip does not resume
    source.setEnabled(false);
    source.play();

    // The two events are the first play and the stop caused by hiding. Calls made while the source
    // was hidden or disabled leave no trace.
    ASSERT_EQ(backend.events().size(), 2u);
    EXPECT_EQ(backend.events()[0].kind, AudioEventKind::Play);
    EXPECT_EQ(backend.events()[1].kind, AudioEventKind::Stop);
}

TEST_F(AudioSourceTest, BehaviourOnTheSameObjectCanPlayFromItsOwnEnableStep) {
    // Its enable step uses the source without a null check, so the source must be on the object
    // before the first showing. Being added first, this behaviour also covers the case where it
    // precedes the source in component order.
    struct PlaysOnShow : eng::Cloneable<PlaysOnShow, eng::Behaviour> {
        audio::AudioClipPtr sound;
        void onEnable() override {
            auto* s = object().getComponent<audio::AudioSource>();
            s->clip = sound;
            s->play();
        }
    };
    eng::SceneObject& shown = world.createObject("Hint");
    world.build([&] {
        shown.addComponent<PlaysOnShow>().sound = beep; // before the source
        shown.addComponent<audio::AudioSource>();
        shown.setActive(false);
    });
    shown.setActive(true);
    shown.setActive(false);
    shown.setActive(true);
    // Two showings give two plays, so building the object hidden must not have played anything.
    EXPECT_EQ(backend.count(AudioEventKind::Play, "beep"), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndSilentWithoutBackend) {
    world.setService<audio::AudioBackend>(nullptr);
    auto& music = world.createObject("Music").addComponent<audio::AudioSource>();
    music.clip = typing;
    music.playOnAwake = true;
    // The flag is set after the component was added, so hiding and showing the object gives it a
    // fresh enable step that sees the flag and the clip.
    music.object().setActive(false);
    music.object().setActive(true);
    EXPECT_TRUE(music.isPlaying());
    source.clip = nullptr;
    source.play(); // no clip: nothing
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend.events().empty());
}

TEST_F(AudioSourceTest, TheMasterVolumeScalesEverySound) {
    source.clip = typing;
    source.volume = 0.8f;
    source.play();
    backend.setMasterVolume(0.25f);
    source.playOneShot(beep, 0.5f);
    backend.setMasterVolume(std::numeric_limits<float>::quiet_NaN());
    source.playOneShot(beep);
    ASSERT_EQ(backend.events().size(), 3u);
    EXPECT_FLOAT_EQ(backend.events()[0].volume, 0.8f);
    // Source volume, one-shot volume and master volume multiply: 0.8 * 0.5 * 0.25 = 0.1. The first
    // event keeps 0.8 because the master was lowered after it was recorded.
    EXPECT_FLOAT_EQ(backend.events()[1].volume, 0.8f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(backend.events()[2].volume, 0.8f) << "no number is full volume";
}

TEST(RecordingAudioBackend, KeepsOnlyTheLatestEvents) {
    audio::RecordingAudioBackend backend(3);
    eng::World world;
    world.setService<audio::AudioBackend>(&backend);
    auto& source = world.createObject("Coins").addComponent<audio::AudioSource>();
    for (int i = 0; i < 5; ++i)
        source.playOneShot(audio::AudioClip::make("coin" + std::to_string(i), 0.1f));
    // With room for 3, the five sounds coin0 to coin4 push out the two oldest, and the rest stay
    // in order from oldest to newest.
    ASSERT_EQ(backend.events().size(), 3u);
    EXPECT_EQ(backend.events().front().clip, "coin2");
    EXPECT_EQ(backend.events().back().clip, "coin4");
}

} // namespace
