// What the game prints of a text it does not control (a stored name, a path, a script's words):
// no byte that a terminal takes for a control reaches it.

#include "platform/settings/Report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    std::string text;
    std::string shown;
};

TEST(OneLine, ShowsEveryControlCharacterAsAQuestionMark) {
    const Case cases[] = {
        {"plain text", "plain text"},
        {std::string("a\nb\rc\0d\x1b[31m", 12), "a?b?c?d?[31m"},
        {"del\x7f", "del?"},
        {"csi\xc2\x9b"
         "2J",
         "csi?2J"},                 // C1 in UTF-8: one mark for its two bytes
        {"\xc2\x80\xc2\x9f", "??"}, // the first and last C1 controls
        {"raw\x9b"
         "2J",
         "raw?2J"}, // a C1 byte outside any UTF-8 sequence
        {"\x85", "?"},
        {"caf\xc3\xa9 \xc2\xa0\xc2\xa9", "caf\xc3\xa9 \xc2\xa0\xc2\xa9"}, // text next to the C1 range
        {"\xe2\x82\xac \xf0\x9f\x9b\x92", "\xe2\x82\xac \xf0\x9f\x9b\x92"},
        {"\xff\xfe\xc3(", "\xff\xfe\xc3("}, // broken UTF-8 without controls is kept
        {"\xe2\x82", "\xe2?"},              // a cut sequence: its 0x82 is a lone C1 byte
        {"\xc2", "\xc2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings::oneLine(c.text), c.shown) << testing::PrintToString(c.text);
}

} // namespace
