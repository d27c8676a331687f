/*
 * Checks that script::parseLine splits one script line into words, keeping quoted text together
 * and dropping comments, and that a failure comes back as error text in the result with an empty
 * word list.
 */
#include "app/script/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

struct Case {
    const char* line;
    // Empty for a blank or comment-only line, which must still parse without an error.
    Words words;
};

TEST(ScriptParser, SplitsWordsQuotesAndComments) {
    const Case cases[] = {
        {"wait 1.5", {"wait", "1.5"}},
        {"   press   Shop/Play  ", {"press", "Shop/Play"}},
        {"type NameInput \"Ada Lovelace\"", {"type", "NameInput", "Ada Lovelace"}},
        {"type NameInput \"\"", {"type", "NameInput", ""}},
        {"expect mission == \"say \\\"hi\\\"\"", {"expect", "mission", "==", "say \"hi\""}},
        {"# a comment", {}},
        {"", {}},
        {"frames 3 # three frames", {"frames", "3"}},
        {"expect text @Coins == \"$ 13 # not a comment\"",
         {"expect", "text", "@Coins", "==", "$ 13 # not a comment"}},
        {"tap @Price_badges[4]", {"tap", "@Price_badges[4]"}},
    };
    for (const Case& c : cases) {
        const script::ParsedLine parsed = script::parseLine(c.line);
        EXPECT_TRUE(parsed.error.empty()) << c.line;
        EXPECT_EQ(parsed.words, c.words) << c.line;
    }
}

TEST(ScriptParser, UnclosedQuoteIsAnError) {
    const script::ParsedLine parsed = script::parseLine("type Name \"open");
    EXPECT_FALSE(parsed.error.empty());
    // The words before the open quote are dropped too, so a caller never gets half a command.
    EXPECT_TRUE(parsed.words.empty());
}

} // namespace
