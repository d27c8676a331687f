#include "app/LineReader.h"

namespace app {

LineReader::Result LineReader::next(std::string& line) {
    line.clear();
    if (in_.eof()) return Result::End;
    ++lineNumber_;
    in_.getline(buffer_.get(), static_cast<std::streamsize>(size_));
    if (in_.bad()) return Result::Failed;
    const auto extracted = static_cast<size_t>(in_.gcount());
    if (in_.eof()) {
        // The last line, without a line break; or nothing at all.
        if (extracted == 0) {
            --lineNumber_;
            return Result::End;
        }
        line.assign(buffer_.get(), extracted);
        return Result::Line;
    }
    // Stopped with the buffer full and no line break: more than `limit` bytes.
    if (in_.fail()) return Result::TooLong;
    line.assign(buffer_.get(), extracted - 1); // without the '\n' it took
    return Result::Line;
}

} // namespace app
