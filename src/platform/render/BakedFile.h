#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace render {

// A flat binary file of plain values in the machine's byte order, for data the build prepares
// for the game (the baked font atlases). It is read back on the same kind of machine, so no
// conversion; every read is bounds-checked, so a short or damaged file is refused, not overrun.
class BakedWriter {
public:
    template <typename T> void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        putBytes(&value, sizeof value);
    }
    void putBytes(const void* data, size_t size) {
        const size_t at = bytes_.size();
        bytes_.resize(at + size);
        std::memcpy(bytes_.data() + at, data, size);
    }
    // Writes the file whole (to a temporary name, then renamed over the old one).
    bool save(const std::string& path, std::string& error) const;

private:
    std::vector<unsigned char> bytes_;
};

// A file's bytes, mapped read-only into memory: reading a baked atlas maps pages that are
// in the page cache already instead of copying them into fresh memory (which costs a software
// GL start-up more than the copy the driver makes of them). Read whole where mapping fails.
class FileBytes {
public:
    FileBytes() = default;
    // Empty when the file cannot be read.
    explicit FileBytes(const std::string& path);
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    void release();

    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::vector<unsigned char> read_; // the bytes when the file could not be mapped
};

class BakedReader {
public:
    // Opens the whole file; an empty reader (every get fails) when it cannot be read.
    static BakedReader open(const std::string& path) { return BakedReader(FileBytes(path)); }

    template <typename T> bool get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return getBytes(&value, sizeof value);
    }
    bool getBytes(void* out, size_t size) {
        const unsigned char* bytes = take(size);
        if (bytes == nullptr) return false;
        std::memcpy(out, bytes, size);
        return true;
    }
    // The next `size` bytes where they lie in the file, without a copy (null when the file is
    // shorter); valid while the reader's file is kept (file()).
    const unsigned char* take(size_t size) {
        if (size > file_.size() - at_) return nullptr;
        const unsigned char* bytes = file_.data() + at_;
        at_ += size;
        return bytes;
    }
    bool atEnd() const { return at_ == file_.size(); }
    // The file, for keeping what take() gave out after the reader is gone.
    FileBytes& file() { return file_; }

private:
    explicit BakedReader(FileBytes file) : file_(std::move(file)) {}

    FileBytes file_;
    size_t at_ = 0;
};

// Pixels read straight from a baked file, with the file they lie in.
struct BakedPixels {
    FileBytes file;
    const uint8_t* pixels = nullptr;

    bool empty() const { return pixels == nullptr; }
    void release() { *this = BakedPixels{}; }
};

// The folder the game's binary is in, with a trailing separator ("" when unknown): baked data
// lies beside the binary.
std::string binaryFolder();

} // namespace render
