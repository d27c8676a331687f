#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

namespace app {

// Reads a stream a line at a time with a limit on the length of a line, so that an input without
// line breaks (/dev/zero, a binary file) costs no more memory than the limit.
class LineReader {
public:
    enum class Result { Line, End, TooLong, Failed };

    // The buffer is left unfilled: a megabyte zeroed up front would be a page fault per 4 KiB
    // at start-up, where a script's short lines touch only the first page.
    LineReader(std::istream& in, size_t limit) : in_(in), buffer_(new char[limit + 1]), size_(limit + 1) {}

    // The next line, without its '\n' (a last line may lack one): Line; End once the stream has
    // nothing left; TooLong for a line of more than `limit` bytes (reading stops inside it);
    // Failed when the stream could not be read.
    Result next(std::string& line);
    // The number of the line last read (1 for the first).
    long long lineNumber() const { return lineNumber_; }
    size_t limit() const { return size_ - 1; }

private:
    std::istream& in_;
    std::unique_ptr<char[]> buffer_;
    size_t size_;
    long long lineNumber_ = 0;
};

} // namespace app
