#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text in the widgets is stored as bytes that are usually, but not always, UTF-8 (a player
// name, a pasted string). These helpers read such bytes without ever failing: every byte that
// does not start a well-formed sequence counts as one character of its own.
namespace ui::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the character starting at `offset` (offset < text.size()) into `codePoint` and
// returns its length in bytes (at least 1). A malformed, overlong or surrogate sequence gives
// kReplacement with length 1.
size_t decode(std::string_view text, size_t offset, char32_t& codePoint);

// Number of characters, by the rule above.
size_t length(std::string_view text);

// The byte length of the first `count` characters (the whole text when it has fewer).
size_t prefixBytes(std::string_view text, size_t count);

// Text for display: well-formed UTF-8 with every malformed byte shown as U+FFFD and every
// control character other than line feed and tab left out. Reuses `out`'s storage.
void sanitizeForDisplay(std::string_view text, std::string& out);

} // namespace ui::utf8
