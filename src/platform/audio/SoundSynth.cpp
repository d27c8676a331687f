/*
 * Makes short sound effects as 16-bit samples out of sine waves, noise and decay curves.
 * soundKindFor() picks a kind from words in a clip name; synthesize() then calls sample() once per
 * output sample, scales the whole wave to a fixed peak and fades its ends. The only state is the
 * noise generator, which synthesize() creates for each call and sample() advances in time order.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace audio {

namespace {

constexpr float kTwoPi = 6.2831853f;
// 20 * log10(0.7) is about -3.1 dB.
constexpr float kPeak = 0.7f; // of full scale

// Only the name is lowered, so `word` must be given in lower case. The cast to unsigned char keeps
// std::tolower defined for bytes above 127, which are negative where char is signed.
bool mentions(std::string_view name, std::string_view word) {
    if (name.size() < word.size()) return false;
    for (size_t i = 0; i + word.size() <= name.size(); ++i) {
        bool same = true;
        for (size_t j = 0; j < word.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(name[i + j])) == word[j];
        if (same) return true;
    }
    return false;
}

// A small generator of its own, so the same clip always sounds the same.
struct Noise {
    // Must not be zero: the shifts and xors in next() would then yield zero for ever.
    uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state onto 0..2, and the subtraction onto -1..1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// A linear rise over `attack` multiplied by an exponential fall that is down to about 37% at t =
// decay. Negative times are silent, so a delayed note can be written as chime(t - delay, ...).
float envelope(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    return rise * std::exp(-t / decay);
}

// A struck tone with a few harmonics: the ring of a coin or a bell.
float chime(float t, float frequency, float decay) {
    // The overtones lie at 2.76 and 5.4 times the base, not at whole multiples, which makes the
    // ring metallic.
    return envelope(t, 0.002f, decay) *
           (std::sin(kTwoPi * frequency * t) + 0.45f * std::sin(kTwoPi * frequency * 2.76f * t) +
            0.2f * std::sin(kTwoPi * frequency * 5.4f * t));
}

// The result is not limited to -1..1. Only the balance within one kind matters, because
// synthesize() scales by the loudest sample.
float sample(SoundKind kind, float t, float length, Noise& noise) {
    switch (kind) {
    case SoundKind::Typing: {
        // Key strikes every 75 ms, each a short burst of filtered noise over a knock.
        const float period = 0.075f;
        // Time within the current strike: t = 0.2 is strike 2, 0.05 s in.
        const float local = std::fmod(t, period);
        const int strike = static_cast<int>(t / period);
        // (strike * 7) % 5 runs 0, 2, 4, 1, 3, so the pitch factors are 1.00, 1.06, 1.12, 1.03,
        // 1.09 and then repeat.
        const float pitch = 1.0f + 0.15f * static_cast<float>((strike * 7) % 5) / 5.0f;
        return envelope(local, 0.0005f, 0.006f) *
               (0.6f * noise.next() + 0.5f * std::sin(kTwoPi * 1900.0f * pitch * local));
    }
    case SoundKind::Beep: {
        const float body = std::sin(kTwoPi * 1850.0f * t) + 0.25f * std::sin(kTwoPi * 3700.0f * t);
        // Rises over 5 ms, holds, and falls over the last 20 ms. This is the one kind that uses
        // `length`; the others decay at their own pace however long the clip is.
        return body * std::min(1.0f, t / 0.005f) * std::min(1.0f, (length - t) / 0.02f) * 0.8f;
    }
    case SoundKind::Coins:
        // Three chimes starting at 0, 70 and 160 ms, each higher and longer than the one before.
        return 0.55f * chime(t, 1568.0f, 0.12f) + 0.5f * chime(t - 0.07f, 2093.0f, 0.16f) +
               0.45f * chime(t - 0.16f, 2637.0f, 0.25f);
    case SoundKind::Placing: {
        // A soft thump: a falling low tone with a little grit.
        const float frequency = 180.0f * std::exp(-t * 14.0f) + 70.0f;
        // `frequency` starts at 250 Hz and nears 70; at 50 ms it is about 159.
        return envelope(t, 0.002f, 0.06f) * (std::sin(kTwoPi * frequency * t) + 0.25f * noise.next());
    }
    case SoundKind::Interaction: {
        // Climbs from 520 to 1420 Hz in 80 ms, then stays there.
        const float frequency = 520.0f + 900.0f * std::min(1.0f, t / 0.08f);
        return envelope(t, 0.003f, 0.05f) * std::sin(kTwoPi * frequency * t);
    }
    case SoundKind::Reward: {
        // Up a major chord, the last note held.
        static constexpr std::array<float, 4> kNotes{523.25f, 659.25f, 783.99f, 1046.5f};
        float v = 0.0f;
        for (size_t i = 0; i < kNotes.size(); ++i) {
            // The notes start at 0, 0.11, 0.22 and 0.33 s.
            const float start = 0.11f * static_cast<float>(i);
            v += 0.45f * chime(t - start, kNotes[i], i + 1 == kNotes.size() ? 0.35f : 0.12f);
        }
        return v;
    }
    case SoundKind::Counter:
        return envelope(t, 0.001f, 0.012f) * std::sin(kTwoPi * 1200.0f * t);
    case SoundKind::Click:
        return envelope(t, 0.0008f, 0.01f) * (0.5f * noise.next() + 0.5f * std::sin(kTwoPi * 900.0f * t));
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new kind is not handled above.
    return 0.0f;
}

} // namespace

// The first match wins, so the order of the tests is part of the result: "drop_coin" gives Coins,
// not Placing. A name without a known word, or an empty one, gives Click.
SoundKind soundKindFor(std::string_view name) {
    if (mentions(name, "typ") || mentions(name, "keyboard")) return SoundKind::Typing;
    if (mentions(name, "beep") || mentions(name, "scan")) return SoundKind::Beep;
    if (mentions(name, "coin") || mentions(name, "cash") || mentions(name, "money")) return SoundKind::Coins;
    if (mentions(name, "place") || mentions(name, "put") || mentions(name, "drop")) return SoundKind::Placing;
    if (mentions(name, "reward") || mentions(name, "congrat") || mentions(name, "win") ||
        mentions(name, "success"))
        return SoundKind::Reward;
    if (mentions(name, "count") || mentions(name, "tick")) return SoundKind::Counter;
    if (mentions(name, "interact") || mentions(name, "pop") || mentions(name, "open") ||
        mentions(name, "show"))
        return SoundKind::Interaction;
    return SoundKind::Click;
}

float defaultSeconds(SoundKind kind) {
    switch (kind) {
    case SoundKind::Typing:
        return 0.6f;
    case SoundKind::Beep:
        return 0.14f;
    case SoundKind::Coins:
        return 0.7f;
    case SoundKind::Placing:
        return 0.25f;
    case SoundKind::Interaction:
        return 0.2f;
    case SoundKind::Reward:
        return 1.0f;
    case SoundKind::Counter:
        return 0.08f;
    case SoundKind::Click:
        return 0.06f;
    }
    return 0.2f;
}

std::vector<int16_t> synthesize(SoundKind kind, float seconds, int sampleRate) {
    if (sampleRate <= 0) return {};
    const float length = seconds > 0.0f ? seconds : defaultSeconds(kind);
    // Rounding up gives a positive length at least one sample: 0.001 s at 44100 Hz is 44.1, so 45.
    const auto count = static_cast<size_t>(std::ceil(length * static_cast<float>(sampleRate)));
    std::vector<float> wave(count);
    Noise noise;
    float loudest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        wave[i] = sample(kind, t, length, noise);
        loudest = std::max(loudest, std::abs(wave[i]));
    }
    // A loudest value of 1.4 gives a gain of 0.5. A nearly silent wave gets 0, which avoids
    // dividing by almost nothing.
    const float gain = loudest > 1e-6f ? kPeak / loudest : 0.0f;
    // Fades of 3 ms at both ends keep the edges from clicking.
    const size_t fade = std::min(count / 2, static_cast<size_t>(sampleRate) * 3 / 1000);
    // At 44100 Hz the fade is 132 samples. The limit of count / 2 keeps the two fades from
    // overlapping, and with a fade of 0 neither test below passes, so nothing is divided by zero.
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        float v = wave[i] * gain;
        if (i < fade) v *= static_cast<float>(i) / static_cast<float>(fade);
        if (count - 1 - i < fade) v *= static_cast<float>(count - 1 - i) / static_cast<float>(fade);
        // Rounds to the nearest step; a peak of 0.7 becomes 22937.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

} // namespace audio
