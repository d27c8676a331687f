#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace settings {

// Where the store's file really is, and the name SQLite opens it by.
//  - Symbolic links at the store's path are resolved here; a path that leads outside the folder it
//    names is refused, so the game never writes through a planted link.
//  - The folder is held open. SQLite's own file names are limited to 512 bytes; a longer path is
//    opened as "/proc/self/fd/<folder>/<name>" through a VFS that takes such names as they are, so
//    a data folder may be as long as the system allows.
class StoreFile {
public:
    // nullopt with `problem` set (one short phrase) when the path cannot be used.
    static std::optional<StoreFile> locate(const std::filesystem::path& path, std::string& problem);

    StoreFile(StoreFile&& other) noexcept;
    StoreFile& operator=(StoreFile&& other) noexcept;
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;
    ~StoreFile();

    // The file itself, without symbolic links: for messages.
    const std::filesystem::path& path() const { return path_; }
    // The same file by a name the system takes however long the folder's path is: for file calls
    // (the full path of a file in a folder of 4080 bytes is too long for them).
    std::filesystem::path reachablePath() const;
    // The name and VFS to give sqlite3_open_v2 (the VFS is nullptr for the default one).
    const std::string& sqliteName() const { return sqliteName_; }
    const char* vfs() const;
    // A name of the file's folder that the system can open however long its path, and the file's
    // name in it.
    std::string folderName() const;
    std::string name() const { return path_.filename().string(); }

private:
    StoreFile(std::filesystem::path path, int folder);

    std::filesystem::path path_;
    int folder_ = -1;
    std::string sqliteName_;
};

} // namespace settings
