/*
 * Replaces control bytes and writes the line to standard error, flushed at once.
 */
#include "platform/settings/Report.h"

#include <cstdio>

namespace settings {

std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negative and pass unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    return line;
}

std::string reportLine(std::string_view line) {
    std::string shown = oneLine(line);
    std::fprintf(stderr, "%s\n", shown.c_str());
    std::fflush(stderr);
    return shown;
}

} // namespace settings
