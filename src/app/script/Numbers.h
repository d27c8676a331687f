#pragma once

#include <string_view>

namespace script {

// The ranges of counts and durations that scripts and the command line accept: far beyond any
// real run, and small enough that every frame count they make fits a 64-bit integer exactly.
inline constexpr long long kMaxCount = 1'000'000'000; // frames N, repeat N
inline constexpr double kMaxSeconds = 10'000'000.0;   // wait S, --seconds S (about 116 days)
inline constexpr std::string_view kCountRange = "a whole number from 0 to 1000000000";
inline constexpr std::string_view kSecondsRange = "a number of seconds from 0 to 10000000";

// A finite decimal number, the whole text ("1.5", "-2", "1e3").
bool parseNumber(std::string_view text, double& out);
// A whole number from 0 to kMaxCount, written as a number ("3", "3.0", "1e3").
bool parseCount(std::string_view text, long long& out);
// A number of seconds from 0 to kMaxSeconds.
bool parseSeconds(std::string_view text, double& out);

} // namespace script
