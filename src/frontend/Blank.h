#pragma once

#include <string_view>

namespace frontend {

// Whether a stored name counts as not given: empty, or nothing but white space. Any bytes are
// accepted; bytes that are not well-formed UTF-8 are not white space.
bool isBlank(std::string_view text);

} // namespace frontend
