/*
 * Writes baked data to disk and gives it back as read-only bytes. A FileBytes owns either a
 * mapping or a heap copy, with data_ pointing into whichever it is; mapped_ tells release which
 * one to undo. Moving hands that ownership over and leaves the source empty.
 */
#include "platform/render/BakedFile.h"

#include "platform/render/SdfFont.h"

#include <SDL.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // fclose comes first so the file is closed even after a short write; it can also fail itself
    // when it flushes buffered bytes.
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

FileBytes::FileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    // mmap refuses a length of zero, so an empty file stays an empty object, as does a folder or
    // device.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const size_t size = static_cast<size_t>(status.st_size);
        // The mapping outlives the descriptor, which is closed at the end.
        void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapping != MAP_FAILED) {
            data_ = static_cast<const unsigned char*>(mapping);
            size_ = size;
            mapped_ = true;
        } else {
            read_ = readFile(path);
            data_ = read_.data();
            size_ = read_.size();
        }
    }
    ::close(fd);
}

FileBytes::~FileBytes() {
    release();
}

// The default member values make this an empty object, so the release inside the assignment has
// nothing to free.
FileBytes::FileBytes(FileBytes&& other) noexcept {
    *this = std::move(other);
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this == &other) return *this;
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    // Moving a vector keeps its buffer in place, so the data_ taken above still points to the
    // right bytes.
    read_ = std::move(other.read_);
    other.read_.clear();
    return *this;
}

void FileBytes::release() {
    if (mapped_) munmap(const_cast<unsigned char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
    read_.clear();
    // clear alone would keep the memory.
    read_.shrink_to_fit();
}

std::string binaryFolder() {
    // SDL allocates this string and the caller must free it.
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string folder = base;
    SDL_free(base);
    return folder;
}

} // namespace render
