/*
 * Steps through bytes that may not be valid UTF-8, one character at a time. The other functions
 * rest on decode, which reports at least one byte taken, so their loops move forward on any input
 * and agree on where characters begin. No state is kept between calls.
 */
#include "platform/ui/Utf8.h"

namespace ui::utf8 {

namespace {
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

void append(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
} // namespace

size_t decode(std::string_view text, size_t offset, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t size = 0;
    char32_t value = 0;
    // The least code point that needs this many bytes. A smaller result is an overlong form: C0 80
    // decodes to 0, which is below 0x80 and so refused.
    char32_t smallest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        size = 2;
        value = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        size = 3;
        value = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        size = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    } else {
        codePoint = kReplacement;
        return 1;
    }
    // The text ends inside the sequence. Testing this first lets the loop below index without a
    // bounds check.
    if (text.size() - offset < size) {
        codePoint = kReplacement;
        return 1;
    }
    for (size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!isContinuation(byte)) {
            // Only the lead byte is given up, so the byte that broke the sequence is read afresh:
            // E2 41 42 gives one replacement, then A and B.
            codePoint = kReplacement;
            return 1;
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        codePoint = kReplacement;
        return 1;
    }
    codePoint = value;
    return size;
}

size_t length(std::string_view text) {
    size_t count = 0;
    char32_t cp = 0;
    for (size_t i = 0; i < text.size(); i += decode(text, i, cp))
        ++count;
    return count;
}

size_t prefixBytes(std::string_view text, size_t count) {
    size_t i = 0;
    char32_t cp = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n)
        i += decode(text, i, cp);
    return i;
}

void sanitizeForDisplay(std::string_view text, std::string& out) {
    out.clear();
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t size = decode(text, i, cp);
        const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
        if (!control || cp == '\n' || cp == '\t') {
            // A U+FFFD really present in the text takes three bytes and is copied as it stands;
            // only size 1 marks a malformed byte.
            if (cp == kReplacement && size == 1) {
                append(kReplacement, out); // a malformed byte
            } else {
                out.append(text.substr(i, size));
            }
        }
        i += size;
    }
}

} // namespace ui::utf8
