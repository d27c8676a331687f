#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// An RGBA picture, rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Writes `pixels` as a PNG file; false with the reason when it cannot.
bool savePng(const std::string& path, const Pixels& pixels, std::string& error);
// Reads a PNG (or any picture stb_image knows) into RGBA; false when it cannot.
bool loadPicture(const std::string& path, Pixels& out);

} // namespace render
