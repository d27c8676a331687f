#pragma once

#include <string>
#include <string_view>

namespace script {

// Appends `text` as a JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
void appendJsonString(std::string& out, std::string_view text);

} // namespace script
