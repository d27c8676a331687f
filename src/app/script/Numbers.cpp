/*
 * Parses numbers strictly; parseCount and parseSeconds read into a local first, so their `out`
 * keeps its old value when they return false.
 */
#include "app/script/Numbers.h"

#include "platform/engine/FromChars.h"

#include <charconv>
#include <cmath>

namespace script {

bool parseNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = eng::fromChars(text.data(), end, out);
    // Requiring ptr == end rejects trailing text: "5s" fails although 5 was read.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool parseCount(std::string_view text, long long& out) {
    double value = 0;
    if (!parseNumber(text, value) || value < 0 || value > static_cast<double>(kMaxCount) ||
        value != std::floor(value))
        return false;
    // The cast cannot overflow or drop a fraction, since the range and floor tests come first.
    out = static_cast<long long>(value);
    return true;
}

bool parseSeconds(std::string_view text, double& out) {
    double value = 0;
    if (!parseNumber(text, value) || value < 0 || value > kMaxSeconds) return false;
    out = value;
    return true;
}

} // namespace script
