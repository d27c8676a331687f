/*
 * Splits one command line into words in a single left-to-right scan: each outer pass skips blanks,
 * then gathers one word up to the next blank outside quotes. An unclosed quote drops the words
 * already gathered, so a caller gets either an error or a complete list.
 */
#include "app/script/ScriptParser.h"

namespace script {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

ParsedLine parseLine(std::string_view line) {
    ParsedLine result;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        // Only a '#' where a word would start begins a comment: a#b stays one word.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        bool quoted = false;
        bool hadQuotes = false;
        while (i < line.size()) {
            const char c = line[i];
            if (quoted) {
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word.push_back(line[i + 1]);
                    i += 2;
                    continue;
                }
                if (c == '"') {
                    quoted = false;
                    ++i;
                    continue;
                }
                word.push_back(c);
                ++i;
                continue;
            }
            if (isBlank(c)) break;
            if (c == '"') {
                quoted = true;
                hadQuotes = true;
                ++i;
                continue;
            }
            if (c == '#' && word.empty() && !hadQuotes) break;
            word.push_back(c);
            ++i;
        }
        if (quoted) {
            result.error = "a double quote is not closed";
            result.words.clear();
            return result;
        }
        // Pushed even when it is empty, so that "" passes an empty argument.
        result.words.push_back(std::move(word));
    }
    return result;
}

} // namespace script
