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

class BakedReader {
public:
    explicit BakedReader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    // Reads the whole file; an empty reader (every get fails) when it cannot be read.
    static BakedReader open(const std::string& path);

    template <typename T> bool get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return getBytes(&value, sizeof value);
    }
    bool getBytes(void* out, size_t size) {
        if (size > bytes_.size() - at_) return false;
        std::memcpy(out, bytes_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::vector<unsigned char> bytes_;
    size_t at_ = 0;
};

// The folder the game's binary is in, with a trailing separator ("" when unknown): baked data
// lies beside the binary.
std::string binaryFolder();

} // namespace render
