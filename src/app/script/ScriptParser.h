#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace script {

// One command line split into words: blanks separate words, double quotes keep blanks inside a
// word (a backslash escapes a quote or a backslash inside quotes), '#' outside quotes begins a
// comment. A blank or comment-only line has no words.
struct ParsedLine {
    std::vector<std::string> words;
    std::string error; // empty when the line was understood
};

ParsedLine parseLine(std::string_view line);

} // namespace script
