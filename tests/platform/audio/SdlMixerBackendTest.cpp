// The SDL_mixer backend on SDL's silent "dummy" device: what plays where, and what stops.
#include "platform/audio/SdlMixerBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

namespace {

// Opens the mixer backend for each test and gives it a world with two sources, so a test can check
// that acting on one leaves the other alone. Tests read the result from the backend's channel
// counts and volumes instead of from recorded events.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its audio driver when audio is initialised, so the variable has to be set
        // before the backend opens.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        // Skipping here leaves the three pointers null, which is harmless to the test body because
        // it does not run. TearDown still runs, so it must cope with a backend that failed to
        // open.
        if (!backend.open(error)) GTEST_SKIP() << error;
        world.setService<audio::AudioBackend>(&backend);
        object = &world.createObject("Speaker");
        source = &object->addComponent<audio::AudioSource>();
        other = &world.createObject("Other").addComponent<audio::AudioSource>();
    }
    void TearDown() override {
        // The world is destroyed after this function, so the backend is unregistered before it
        // closes and sources torn down later no longer find it as a service.
        world.setService<audio::AudioBackend>(nullptr);
        backend.close();
    }

    // Declared before the world so that it is destroyed after it.
    audio::SdlMixerBackend backend;
    eng::World world;
    eng::SceneObject* object = nullptr;
    audio::AudioSource* source = nullptr;
    audio::AudioSource* other = nullptr;
};

TEST_F(SdlMixerBackendTest, PlayingAClipReplacesTheSourcesClipButNotItsOneShots) {
    source->clip = audio::AudioClip::make("typing", 2.0f);
    source->loop = true;
    source->play();
    source->playOneShot(audio::AudioClip::make("scanner_beep", 2.0f));
    EXPECT_EQ(backend.channelsPlaying(*source), 2);
    source->clip = audio::AudioClip::make("coins", 2.0f);
    source->play();
    // Still two: the new clip took the place of the looping one, and the one-shot kept its own
    // channel. Without the replacement there would be three.
    EXPECT_EQ(backend.channelsPlaying(*source), 2);
}

TEST_F(SdlMixerBackendTest, MasterVolumeScalesWhatPlaysNowAndWhatStartsLater) {
    source->clip = audio::AudioClip::make("typing", 2.0f);
    source->loop = true;
    source->volume = 0.5f;
    source->play();
    // SDL_mixer volumes run from 0 to 128, so a source volume of 0.5 gives 64, and a master of 0.5
    // then halves that to 32.
    EXPECT_EQ(backend.clipChannelVolume(*source), 64);
    backend.setMasterVolume(0.5f);
    EXPECT_EQ(backend.clipChannelVolume(*source), 32) << "a sound already playing follows the change";
    other->clip = audio::AudioClip::make("coins", 2.0f);
    other->play();
    // This source started after the master change and has its default volume, so 128 * 0.5 = 64.
    EXPECT_EQ(backend.clipChannelVolume(*other), 64);
    backend.setMasterVolume(0.0f);
    EXPECT_EQ(backend.clipChannelVolume(*source), 0);
    EXPECT_EQ(backend.clipChannelVolume(*other), 0);
    backend.setMasterVolume(1.0f);
    // Returning to 64 shows that the source's own 0.5 survived the master being zero; the level is
    // worked out anew and not scaled from the silent one.
    EXPECT_EQ(backend.clipChannelVolume(*source), 64);
}

TEST_F(SdlMixerBackendTest, StopSilencesOnlyThatSource) {
    source->clip = audio::AudioClip::make("interaction", 2.0f);
    other->clip = audio::AudioClip::make("place_item", 2.0f);
    source->play();
    source->playOneShot(audio::AudioClip::make("reward", 2.0f));
    other->play();
    source->stop();
    // Both the clip and the one-shot of this source are gone, while the other source keeps its
    // single channel.
    EXPECT_EQ(backend.channelsPlaying(*source), 0);
    EXPECT_EQ(backend.channelsPlaying(*other), 1);
}

TEST_F(SdlMixerBackendTest, HidingOrDestroyingTheSourceStopsItsSound) {
    source->clip = audio::AudioClip::make("typing", 2.0f);
    source->loop = true;
    source->play();
    // The clip loops, so it would not fall silent by itself; hiding must be what frees the
    // channel.
    object->setActive(false);
    EXPECT_EQ(backend.channelsPlaying(*source), 0);
    other->clip = audio::AudioClip::make("typing", 2.0f);
    other->play();
    // Confirms that a channel is busy first, so that a later zero means the sound was stopped and
    // not that it never began.
    EXPECT_EQ(backend.channelsPlaying(*other), 1);
    const audio::AudioSource* gone = other;
    world.destroy(&other->object());
    world.step(testsupport::kFrame);
    EXPECT_EQ(backend.channelsPlaying(*gone), 0);
}

// The library loading on its own thread (as while a window opens): a device opened meanwhile
// waits for it and plays.
TEST(SdlMixerBackendPreload, OpeningWhileTheLibraryLoadsWaitsForIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::future<void> loading = audio::SdlMixerBackend::preloadLibrary();
    audio::SdlMixerBackend backend;
    std::string error;
    if (!backend.open(error)) GTEST_SKIP() << error;
    eng::World world;
    world.setService<audio::AudioBackend>(&backend);
    audio::AudioSource& source = world.createObject("Speaker").addComponent<audio::AudioSource>();
    source.clip = audio::AudioClip::make("coins", 2.0f);
    source.play();
    EXPECT_EQ(backend.channelsPlaying(source), 1);
    // Waits for the loading to finish and rethrows an exception stored in the future, so a failed
    // load fails the test.
    loading.get();
    // There is no fixture here, so the test repeats its order by hand: unregister the backend,
    // then close it.
    world.setService<audio::AudioBackend>(nullptr);
    backend.close();
}

} // namespace
