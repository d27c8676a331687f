#pragma once

#include "platform/engine/MathTypes.h"

#include <string>
#include <string_view>

namespace script {

// Appends `text` as a JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
void appendJsonString(std::string& out, std::string_view text);
// Appends a number in its shortest form; null when it is not finite (JSON has no infinities).
void appendJsonNumber(std::string& out, float value);
// Appends [x,y,z].
void appendJsonVector(std::string& out, eng::Vec3 value);

} // namespace script
