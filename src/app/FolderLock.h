#pragma once

#include <filesystem>

namespace app {

// An exclusive lock on a data folder, held for as long as this object lives, so that a second
// copy of the game started on the same folder learns that the first one runs there and does not
// write over its saved game. The lock is flock() on "supermarket.lock" in the folder: the system
// lets it go when the process ends however it ends, so a killed game leaves no stale lock. A folder
// where no lock file can be made (read-only, say) is not locked: nothing can be saved there either.
// In the browser, where a profile has one page of the game, there is nothing to lock.
class FolderLock {
public:
    enum class State { Held, HeldByAnother, Unavailable };

    FolderLock() = default;
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock(); // NOLINT(performance-trivially-destructible): the browser's holds nothing
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    bool heldByAnother() const { return state_ == State::HeldByAnother; }

    static constexpr const char* kFileName = "supermarket.lock";

private:
#ifndef __EMSCRIPTEN__
    int fd_ = -1;
#endif
    State state_ = State::Unavailable;
};

} // namespace app
