#include "game/flow/MyUiTypeWritter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A frame just over 0.02 s, so that three frames always cover one letter's 0.06 s wait
// in spite of float rounding of the frame time.
const float kLetterFrame = std::nextafter(0.02f, 1.0f);
constexpr int kFramesPerLetter = 3;

class TypeWriterTest : public ::testing::Test {
protected:
    void build(bool withSound, bool withButton) {
        world.setService<audio::AudioBackend>(&backend);
        world.build([&] {
            eng::SceneObject& labelObject = world.createObject("QuestText");
            label = &labelObject.addComponent<ui::TextLabel>();
            if (withSound) {
                sound = &labelObject.addComponent<audio::AudioSource>();
                sound->clip = audio::AudioClip::make("typing", 0.5f);
                sound->loop = true;
            }
            writer = &labelObject.addComponent<MyUiTypeWritter>();
            if (withButton) {
                button = &world.createObject("Next").addComponent<ui::Button>();
                writer->myButton = button;
            }
        });
        world.step(kLetterFrame); // the start step types the (empty) label
    }
    void frames(int count) { testsupport::stepFrames(world, count, kLetterFrame); }
    bool buttonShown() const { return button->object().activeSelf(); }

    audio::RecordingAudioBackend backend; // outlives the world's sources
    eng::World world;
    ui::TextLabel* label = nullptr;
    audio::AudioSource* sound = nullptr;
    MyUiTypeWritter* writer = nullptr;
    ui::Button* button = nullptr;
};

TEST_F(TypeWriterTest, RegistersItselfWhenCreated) {
    build(true, true);
    EXPECT_EQ(MyUiTypeWritter::ins, writer);
}

TEST_F(TypeWriterTest, TypesOneLetterPerSixHundredthsWithTheButtonHidden) {
    build(true, true);
    const std::string text = "Order one type of Fridge Item";
    ASSERT_EQ(text.size(), 29u);
    label->text = text;
    writer->Start();

    EXPECT_EQ(label->text, "O") << "the first letter shows at once";
    EXPECT_FALSE(buttonShown());
    EXPECT_TRUE(sound->isPlaying());
    for (size_t letters = 2; letters <= text.size(); ++letters) {
        frames(kFramesPerLetter - 1);
        ASSERT_EQ(label->text.size(), letters - 1) << "letter " << letters << " came early";
        frames(1);
        ASSERT_EQ(label->text, text.substr(0, letters));
    }
    // The last letter came 28 letter times after the start; the end comes one later.
    EXPECT_FALSE(buttonShown());
    EXPECT_TRUE(sound->isPlaying());
    frames(kFramesPerLetter - 1);
    EXPECT_FALSE(buttonShown());
    frames(1);
    EXPECT_TRUE(buttonShown());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(label->text, text);
}

// On the game's own 1/60 s clock a letter's 0.06 s is 3.6 frames: the letters keep their pace
// (each wait counts from the last one's deadline), so the 29 letters are all shown 1.68 s
// after the start and the button 1.74 s after it, each within one frame.
TEST_F(TypeWriterTest, KeepsItsPaceOnTheSixtiethOfASecondClock) {
    build(true, true);
    const std::string text = "Order one type of Fridge Item";
    label->text = text;
    const double began = world.time().time;
    writer->Start();
    double complete = -1.0;
    double buttonAt = -1.0;
    for (int frame = 0; frame < 200 && buttonAt < 0.0; ++frame) {
        world.step(testsupport::kFrame);
        if (complete < 0.0 && label->text == text) complete = world.time().time - began;
        if (buttonAt < 0.0 && buttonShown()) buttonAt = world.time().time - began;
    }
    EXPECT_GE(complete, 1.68 - 1e-6);
    EXPECT_LT(complete, 1.68 + testsupport::kFrame);
    EXPECT_GE(buttonAt, 1.74 - 1e-6);
    EXPECT_LT(buttonAt, 1.74 + testsupport::kFrame);
}

TEST_F(TypeWriterTest, HoldsWhileTheTimeScaleIsZero) {
    build(true, true);
    label->text = "Open the shop";
    writer->Start();
    frames(2 * kFramesPerLetter);
    ASSERT_EQ(label->text, "Ope");

    world.setTimeScale(0.0f);
    frames(200);
    EXPECT_EQ(label->text, "Ope");
    EXPECT_FALSE(buttonShown());

    world.setTimeScale(1.0f);
    frames(kFramesPerLetter);
    EXPECT_EQ(label->text, "Open");
    frames(20 * kFramesPerLetter);
    EXPECT_EQ(label->text, "Open the shop");
    EXPECT_TRUE(buttonShown());
}

TEST_F(TypeWriterTest, WorksWithoutSoundOrButton) {
    build(false, false);
    label->text = "Go";
    writer->Start();
    frames(3 * kFramesPerLetter);
    EXPECT_EQ(label->text, "Go");
    EXPECT_TRUE(backend.events().empty());
}

TEST_F(TypeWriterTest, EmptyTextEndsAtOnce) {
    build(true, true);
    backend.clear();
    button->object().setActive(false);
    label->text.clear();
    writer->Start();
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(backend.count(audio::AudioEventKind::Play, "typing"), 1u);
    EXPECT_EQ(backend.count(audio::AudioEventKind::Stop, "typing"), 1u);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(TypeWriterTest, ANewTextStopsTheEarlierTyping) {
    build(false, true);
    label->text = "abc";
    writer->Start();
    frames(kFramesPerLetter);
    ASSERT_EQ(label->text, "ab");

    label->text = "XY"; // a mission step writes the next text and starts again
    writer->Start();
    EXPECT_EQ(label->text, "X");
    frames(kFramesPerLetter);
    EXPECT_EQ(label->text, "XY") << "no letter of the old text comes into the new one";
    frames(2 * kFramesPerLetter);
    EXPECT_EQ(label->text, "XY");
    EXPECT_TRUE(buttonShown());
}

// The placement steps write their text whole, without the typewriter, possibly while it still
// types the text before: from then on the label holds exactly the new text.
TEST_F(TypeWriterTest, ATextWrittenWholeWhileTypingIsKeptAsItIs) {
    build(true, true);
    label->text = "Now you have to place the products";
    writer->Start();
    frames(6 * kFramesPerLetter);
    ASSERT_EQ(label->text, "Now you");

    const std::string whole = "Drop the empty box into trash box";
    label->text = whole;
    frames(kFramesPerLetter);
    EXPECT_EQ(label->text, whole);
    EXPECT_TRUE(buttonShown()) << "the text on show is complete";
    EXPECT_FALSE(sound->isPlaying());
    frames(40 * kFramesPerLetter);
    EXPECT_EQ(label->text, whole);
}

TEST_F(TypeWriterTest, TheSceneStartTypesTheLabel) {
    world.build([&] {
        eng::SceneObject& labelObject = world.createObject("QuestText");
        label = &labelObject.addComponent<ui::TextLabel>();
        label->text = "Hi";
        writer = &labelObject.addComponent<MyUiTypeWritter>();
    });
    EXPECT_EQ(label->text, "Hi") << "nothing types before the start step";
    world.step(kLetterFrame);
    EXPECT_EQ(label->text, "H");
    frames(kFramesPerLetter);
    EXPECT_EQ(label->text, "Hi");
}

TEST_F(TypeWriterTest, ACharacterBeyondTheBasicPlaneIsShownWholeAndTakesTwoLetterTimes) {
    build(false, true);
    label->text = "a\xF0\x9F\x9B\x92z"; // a, a shopping trolley, z
    writer->Start();
    frames(kFramesPerLetter);
    EXPECT_EQ(label->text, "a\xF0\x9F\x9B\x92");
    frames(2 * kFramesPerLetter - 1);
    EXPECT_EQ(label->text, "a\xF0\x9F\x9B\x92");
    frames(1);
    EXPECT_EQ(label->text, "a\xF0\x9F\x9B\x92z");
}

} // namespace
