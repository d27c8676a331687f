#pragma once

#include <string>
#include <string_view>

namespace settings {

// `text` with every control character (a newline in a path, say) shown as '?', so that a report
// stays one line.
std::string oneLine(std::string_view text);
// Writes oneLine(line) and a newline to standard error at once; returns what was written, without
// the newline.
std::string reportLine(std::string_view line);

} // namespace settings
