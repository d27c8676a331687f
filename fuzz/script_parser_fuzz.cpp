// Feeds arbitrary bytes to the script line parser and the JSON string writer.
#include "app/script/Json.h"
#include "app/script/ScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const script::ParsedLine parsed = script::parseLine(line);
    std::string json;
    for (const std::string& word : parsed.words)
        script::appendJsonString(json, word);
    return 0;
}
