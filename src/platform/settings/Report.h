#pragma once

#include <string>
#include <string_view>

namespace settings {

// `text` with every control character (a newline in a path, say) shown as '?', so that a report
// stays one line and a terminal shows it as it is: C0, DEL, and C1 both as UTF-8 (U+0080 to
// U+009F, one '?' for its two bytes) and as a single byte outside a UTF-8 sequence. Other text,
// broken UTF-8 included, is kept.
std::string oneLine(std::string_view text);
// Writes oneLine(line) and a newline to standard error at once; returns what was written, without
// the newline.
std::string reportLine(std::string_view line);

} // namespace settings
