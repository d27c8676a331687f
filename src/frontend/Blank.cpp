#include "frontend/Blank.h"

#include "platform/ui/Utf8.h"

namespace frontend {

namespace {

// The Unicode white-space characters (White_Space property).
bool isWhiteSpace(char32_t c) {
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

} // namespace

bool isBlank(std::string_view text) {
    char32_t codePoint = 0;
    for (size_t offset = 0; offset < text.size();) {
        const size_t size = ui::utf8::decode(text, offset, codePoint);
        // A malformed byte decodes as the replacement character, which is not white space.
        if (!isWhiteSpace(codePoint)) return false;
        offset += size;
    }
    return true;
}

} // namespace frontend
