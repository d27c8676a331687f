/*
 * Checks the UTF-8 helpers on well-formed and broken text. Cleaning for display puts a replacement
 * character in place of each malformed byte and drops control characters other than newline and
 * tab, while counting treats each malformed byte as one character.
 */
#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SanitizeCase {
    std::string input;
    std::string expected;
};

TEST(Utf8, SanitizeForDisplayShowsMalformedBytesAndDropsControls) {
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    // The case with a zero byte gives its length, 9, since a string built from the bare literal
    // would end at that byte.
    const SanitizeCase cases[] = {
        {"Soda $2.11", "Soda $2.11"},
        {"Line\nTab\tEnd", "Line\nTab\tEnd"},
        {std::string("a\0b\x1b[31m\x7f", 9), "ab[31m"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, // well-formed stays
        {"\xFF", r},                                // never valid
        {"\xC3", r},                                // cut short at the end
        {"\xC3(", r + "("},                         // lead without continuation
        {"\xC0\xAF", r + r},                        // overlong
        {"\xED\xA0\x80", r + r + r},                // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},        // above U+10FFFF
        {"\xC2\x85", ""},                           // C1 control
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},   // four-byte character
    };
    // One string serves all the cases, so each call must replace what the last one left there.
    std::string out;
    for (const SanitizeCase& c : cases) {
        ui::utf8::sanitizeForDisplay(c.input, out);
        EXPECT_EQ(out, c.expected) << testing::PrintToString(c.input);
    }
}

TEST(Utf8, LengthAndPrefixCountMalformedBytesOneEach) {
    EXPECT_EQ(ui::utf8::length(""), 0u);
    EXPECT_EQ(ui::utf8::length("J\xC3\xBCrgen"), 6u);
    // A four-byte character without its last byte counts as three.
    EXPECT_EQ(ui::utf8::length("\xF0\x9F\x98"), 3u);
    // One byte for J and two for the next letter.
    EXPECT_EQ(ui::utf8::prefixBytes("J\xC3\xBCrgen", 2), 3u);
    EXPECT_EQ(ui::utf8::prefixBytes("ab", 5), 2u);
}

} // namespace
