#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace audio {

// The game's sounds are made, not recorded: each clip name maps onto one of a few synthesised
// kinds by the words in it, so "scanner_beep", "typing" or "coins" sound like what they name.
enum class SoundKind { Typing, Beep, Coins, Placing, Interaction, Reward, Counter, Click };

SoundKind soundKindFor(std::string_view clipName);
// How long a kind sounds when its clip gives no length.
float defaultSeconds(SoundKind kind);

// Mono 16-bit samples of `kind`, `seconds` long (the kind's own length when 0 or less), at
// `sampleRate`. Never louder than about -3 dBFS, and faded at both ends so it never clicks.
std::vector<int16_t> synthesize(SoundKind kind, float seconds, int sampleRate);

} // namespace audio
