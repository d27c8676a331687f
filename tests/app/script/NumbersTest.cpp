/*
 * Pins which texts the script's number parsers accept, for counts and for seconds, with one table
 * run through both.
 */
#include "app/script/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptNumbers, CountsAndSecondsStayInsideTheirRanges) {
    struct Case {
        const char* text;
        bool count;
        bool seconds;
    };
    // The two upper limits differ, so 1000000000 is a valid count but too many seconds. A count
    // may be written as 3.0 or 1e3 as long as its value is whole; a trailing space is refused.
    const Case cases[] = {
        {"0", true, true},           {"3", true, true},
        {"3.0", true, true},         {"1e3", true, true},
        {"1.5", false, true},        {"1e-9", false, true},
        {"10000000", true, true},    {"10000000.5", false, false},
        {"1000000000", true, false}, {"1000000001", false, false},
        {"1e19", false, false},      {"1e300", false, false},
        {"-1", false, false},        {"inf", false, false},
        {"nan", false, false},       {"", false, false},
        {"3 ", false, false},
    };
    for (const Case& c : cases) {
        long long count = -1;
        double seconds = -1;
        EXPECT_EQ(script::parseCount(c.text, count), c.count) << c.text;
        EXPECT_EQ(script::parseSeconds(c.text, seconds), c.seconds) << c.text;
    }
    // The largest count is itself allowed, and is stored exactly.
    long long count = 0;
    ASSERT_TRUE(script::parseCount("1e9", count));
    EXPECT_EQ(count, script::kMaxCount);
}

} // namespace
