/*
 * Checks the choice of a sound kind from a clip name, and the 16-bit samples synthesized for each
 * kind. The sample test is parameterized and runs once per kind in the list at its instantiation,
 * with kindName supplying the readable part of the test name. A new kind therefore has to be added
 * both to that list and to the names.
 */
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using audio::SoundKind;

TEST(SoundSynthTest, ClipNamesPickTheirKind) {
    struct Case {
        const char* name;
        SoundKind kind;
    };
    // Case does not matter (Coins), and a word inside a longer name is enough (scanner_beep). A
    // name that matches nothing, the empty one included, falls back to Click.
    const Case cases[] = {
        {"typing", SoundKind::Typing},
        {"scanner_beep", SoundKind::Beep},
        {"Coins", SoundKind::Coins},
        {"cash_register", SoundKind::Coins},
        {"place_item", SoundKind::Placing},
        {"interaction", SoundKind::Interaction},
        {"reward_jingle", SoundKind::Reward},
        {"Congrats", SoundKind::Reward},
        {"countdown", SoundKind::Counter},
        {"something_else", SoundKind::Click},
        {"", SoundKind::Click},
    };
    for (const Case& c : cases)
        EXPECT_EQ(audio::soundKindFor(c.name), c.kind) << c.name;
}

class SoundSynthKinds : public ::testing::TestWithParam<SoundKind> {};

// Every kind sounds (not silent), stays below clipping, has the asked length and starts and
// ends at silence, so that it never clicks when it starts, stops or loops.
TEST_P(SoundSynthKinds, AudibleBoundedAndFaded) {
    constexpr int kRate = 22050;
    // A length of zero asks for the default length of the kind.
    const std::vector<int16_t> samples = audio::synthesize(GetParam(), 0.0f, kRate);
    ASSERT_EQ(samples.size(), static_cast<size_t>(std::ceil(audio::defaultSeconds(GetParam()) * kRate)));
    int peak = 0;
    double energy = 0.0;
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        energy += static_cast<double>(s) * s;
    }
    // Full scale is 32767, so the peak has to lie between about 46% and 73% of it.
    EXPECT_GT(peak, 15000);
    EXPECT_LT(peak, 24000);
    // The root mean square catches a sound that is a single spike followed by near silence, which
    // the peak alone would let pass.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 300.0);
    EXPECT_LT(std::abs(samples.front()), 200);
    EXPECT_LT(std::abs(samples.back()), 200);

    const std::vector<int16_t> longer = audio::synthesize(GetParam(), 1.5f, kRate);
    // 1.5 s at 22050 samples a second gives 33075 samples.
    EXPECT_EQ(longer.size(), static_cast<size_t>(std::ceil(1.5f * kRate)));
}

std::string kindName(const ::testing::TestParamInfo<SoundKind>& info) {
    static const char* const kNames[] = {"Typing",      "Beep",   "Coins",   "Placing",
                                         "Interaction", "Reward", "Counter", "Click"};
    // The enum value is the index, so the names must stay in the order of SoundKind. GoogleTest
    // needs them unique and free of spaces.
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundSynthKinds,
                         ::testing::Values(SoundKind::Typing, SoundKind::Beep, SoundKind::Coins,
                                           SoundKind::Placing, SoundKind::Interaction, SoundKind::Reward,
                                           SoundKind::Counter, SoundKind::Click),
                         kindName);

TEST(SoundSynthTest, NoSamplesWithoutARate) {
    EXPECT_TRUE(audio::synthesize(SoundKind::Beep, 0.2f, 0).empty());
}

} // namespace
