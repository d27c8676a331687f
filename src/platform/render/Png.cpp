/*
 * Moves pictures between image files and the RGBA pixel struct through the stb_image libraries.
 */
#include "platform/render/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace render {

bool savePng(const std::string& path, const Pixels& pixels, std::string& error) {
    // The buffer must match its stated size exactly, since the writer reads width * height * 4
    // bytes: a 2 by 3 picture holds 24.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4) {
        error = "there is no picture to save";
        return false;
    }
    if (stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4) ==
        0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool loadPicture(const std::string& path, Pixels& out) {
    int w = 0, h = 0, channels = 0;
    // The 4 forces RGBA whatever the file holds; channels receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

} // namespace render
