#include "frontend/Blank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BlankTest, OnlyEmptyOrWhiteSpaceTextIsBlank) {
    struct Case {
        std::string text;
        bool blank;
    };
    const std::vector<Case> cases = {
        {"", true},
        {" ", true},
        {" \t\n\v\f\r", true},
        {"\xC2\x85\xC2\xA0", true},                     // next line, no-break space
        {"\xE2\x80\x80\xE2\x80\x8A\xE3\x80\x80", true}, // en quad, hair space, ideographic space
        {"\xE2\x80\xA8\xE2\x80\xA9", true},             // line and paragraph separators
        {"a", false},
        {"  a  ", false},
        {"\xE2\x80\x8B", false}, // zero-width space is not white space
        {std::string("\0", 1), false},
        {"\xA0", false}, // a lone continuation byte, not a no-break space
        {"\xC2", false}, // a cut sequence
        {" \xFF ", false},
        {"\xE2\x80", false}, // a cut en quad
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontend::isBlank(c.text), c.blank) << '"' << c.text << '"';
}

} // namespace
