// Feeds arbitrary bytes to the recording parser: a damaged or hostile recording must be refused
// with a reason, never crash.
#include "app/Recording.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::Recording recording;
    std::string error;
    if (!app::parseRecording(in, recording, error) && error.empty()) __builtin_trap();
    return 0;
}
