#include "platform/render/BakedFile.h"

#include "platform/render/SdfFont.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>

namespace render {

bool BakedWriter::save(const std::string& path, std::string& error) const {
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + temporary;
        return false;
    }
    const bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
    if (std::fclose(file) != 0 || !written) {
        error = "cannot write " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        return false;
    }
    return true;
}

BakedReader BakedReader::open(const std::string& path) {
    return BakedReader(readFile(path));
}

std::string binaryFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string folder = base;
    SDL_free(base);
    return folder;
}

} // namespace render
