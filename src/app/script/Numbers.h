#pragma once

#include <string_view>

namespace script {

// A finite decimal number, the whole text ("1.5", "-2", "1e3").
bool parseNumber(std::string_view text, double& out);
// A whole number of at least 0, written as a number ("3", "3.0", "1e3").
bool parseCount(std::string_view text, long long& out);

} // namespace script
