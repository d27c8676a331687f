/*
 * Appends JSON strings, numbers and vectors to the end of a caller's string, so that a larger
 * object can be built up in one buffer. Quotes, braces and commas outside a value are left to the
 * caller.
 */
#include "app/script/Json.h"

#include "platform/engine/Math.h"
#include "platform/ui/Utf8.h"

#include <cmath>
#include <fmt/format.h>

namespace script {

void appendJsonString(std::string& out, std::string_view text) {
    out.push_back('"');
    size_t offset = 0;
    while (offset < text.size()) {
        char32_t code = 0;
        const size_t used = ui::utf8::decode(text, offset, code);
        // A decoded length of 0 counts as one byte, so the loop moves on at each pass and ends
        // even on bad bytes.
        const std::string_view bytes = text.substr(offset, used == 0 ? 1 : used);
        offset += used == 0 ? 1 : used;
        switch (code) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (code < 0x20) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(code));
        } else if (code == 0xFFFD && bytes != "\xEF\xBF\xBD") {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(bytes);
        }
    }
    out.push_back('"');
}

void appendJsonNumber(std::string& out, float value) {
    if (std::isfinite(value)) {
        fmt::format_to(std::back_inserter(out), "{}", value + 0.0f); // + 0 turns -0 into 0
    } else {
        out += "null";
    }
}

void appendJsonVector(std::string& out, eng::Vec3 value) {
    out += "[";
    appendJsonNumber(out, value.x);
    out += ",";
    appendJsonNumber(out, value.y);
    out += ",";
    appendJsonNumber(out, value.z);
    out += "]";
}

} // namespace script
