#include "platform/settings/Report.h"

#include <cstdio>

namespace settings {

namespace {

bool continuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that starts at `at`, 0 when there is none.
size_t utf8Length(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if (!continuation(static_cast<unsigned char>(text[at + i]))) return 0;
    return length;
}

} // namespace

std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t length = byte >= 0x80 ? utf8Length(text, i) : 1;
        // C1 controls: U+0080 to U+009F written in UTF-8, or as single bytes outside any sequence,
        // which a terminal reading 8-bit text takes as controls too (0x9b starts an escape).
        const bool c1 = length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
        if (byte < 0x20 || byte == 0x7f || c1 || (length == 0 && byte <= 0x9f)) {
            line += '?';
            i += c1 ? 2 : 1;
        } else if (length == 0) {
            line += text[i++];
        } else {
            line.append(text.substr(i, length));
            i += length;
        }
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
