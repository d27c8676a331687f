#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace app {

// Reads a stream a line at a time with a limit on the length of a line, so that an input without
// line breaks (/dev/zero, a binary file) costs no more memory than the limit.
class LineReader {
public:
    enum class Result { Line, End, TooLong, Failed };

    LineReader(std::istream& in, size_t limit) : in_(in), buffer_(limit + 1) {}

    // The next line, without its '\n' (a last line may lack one): Line; End once the stream has
    // nothing left; TooLong for a line of more than `limit` bytes (reading stops inside it);
    // Failed when the stream could not be read.
    Result next(std::string& line);
    // The number of the line last read (1 for the first).
    long long lineNumber() const { return lineNumber_; }
    size_t limit() const { return buffer_.size() - 1; }

private:
    std::istream& in_;
    std::vector<char> buffer_;
    long long lineNumber_ = 0;
};

} // namespace app
