#include "game/flow/NumberFormat.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace numfmt {

namespace {
// Finite values only: NaN and infinities come from damaged data and show as 0.
float finiteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

std::string fixedTwo(float amount) {
    const float rounded = roundToCents(finiteOrZero(amount));
    std::string text = fmt::format("{:.2f}", static_cast<double>(rounded));
    if (text == "-0.00") text = "0.00";
    return text;
}
} // namespace

float roundToCents(float amount) {
    const float scaled = amount * 100.0f;
    // Beyond about 3.4e36 the cents overflow to infinity; floats that large have no cents anyway.
    if (!std::isfinite(scaled)) return amount;
    return std::nearbyint(scaled) / 100.0f; // default rounding mode: halves to even
}

std::string general(float amount) {
    std::string text = fixedTwo(amount);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string at -O3.
std::string coinLabel(float amount) {
    std::string text = "$ ";
    text += general(amount);
    return text;
}

std::string price(float amount) {
    std::string text = "$";
    text += fixedTwo(amount);
    return text;
}

std::string twoDecimals(float amount) {
    return fixedTwo(amount);
}

std::string wholeMeters(float distance) {
    const double widened = static_cast<double>(finiteOrZero(distance));
    return fmt::format("{:.0f}m", std::nearbyint(widened));
}

bool parseDecimal(const std::string& text, float& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(begin, &end);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ')
        ++end;
    if (*end != '\0' || !std::isfinite(value)) return false;
    out = value;
    return true;
}

} // namespace numfmt
