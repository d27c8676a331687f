#include "platform/device/DeviceServices.h"

#include <cstddef>

namespace device {

namespace {
constexpr size_t kMaxUrlBytes = 2048;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
} // namespace

bool isOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlBytes) return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII only: no controls, no space, no DEL, no raw non-ASCII bytes.
        if (byte <= 0x20 || byte >= 0x7F) return false;
    }
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // A host must follow: not empty and not straight into a path, query or fragment.
    if (rest == url.size()) return false;
    const char first = url[rest];
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

} // namespace device
