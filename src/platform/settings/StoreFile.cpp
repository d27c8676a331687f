#include "platform/settings/StoreFile.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace settings {

namespace fs = std::filesystem;

namespace {

// SQLite refuses a full name within 8 bytes of its VFS's limit (512 for unix), so that "-journal"
// still fits.
constexpr size_t kLongestPlainName = 500;
constexpr int kMostLinks = 40; // as the kernel allows

// The unix VFS, except that it takes a full name as it is: the unix VFS would resolve the
// /proc/self/fd link back into the long path it stands for.
const char* folderVfs() {
    static sqlite3_vfs vfs;
    static const bool registered = [] {
        const sqlite3_vfs* unixVfs = sqlite3_vfs_find("unix");
        if (unixVfs == nullptr) return false;
        vfs = *unixVfs;
        vfs.zName = "supermarket-folder";
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            const size_t length = std::strlen(name);
            if (name[0] != '/' || length >= static_cast<size_t>(size)) return SQLITE_CANTOPEN;
            std::memcpy(out, name, length + 1);
            return SQLITE_OK;
        };
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    return registered ? vfs.zName : nullptr;
}

// `path` with every symbolic link resolved, also a dangling one at its end; nullopt on a loop or an
// error.
std::optional<fs::path> resolved(fs::path path, std::string& problem) {
    std::error_code error;
    for (int link = 0; link <= kMostLinks; ++link) {
        path = fs::weakly_canonical(path, error);
        if (error) break;
        const fs::file_type type = fs::symlink_status(path, error).type();
        if (type == fs::file_type::none) break;
        if (type != fs::file_type::symlink) return path; // not_found too: a new file
        fs::path target = fs::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    problem = error ? error.message() : "too many symbolic links";
    return std::nullopt;
}

// Like resolved(), for a file whose full path is too long for the system although its folder's is
// not: the name is looked up through the folder's descriptor, and so are links to names in the same
// folder. A link elsewhere is resolved by its full path.
std::optional<fs::path> resolvedInFolder(const fs::path& folder, std::string name, std::string& problem) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<fs::path> file;
    for (int link = 0; link <= kMostLinks && !file && problem.empty(); ++link) {
        struct stat status {};
        if (::fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                file = folder / name; // a new file
            else
                problem = std::strerror(errno);
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            file = folder / name;
            break;
        }
        char target[PATH_MAX];
        const ssize_t size = ::readlinkat(fd, name.c_str(), target, sizeof target);
        if (size < 0 || static_cast<size_t>(size) >= sizeof target) {
            problem = size < 0 ? std::strerror(errno) : std::strerror(ENAMETOOLONG);
            break;
        }
        const fs::path next(std::string(target, static_cast<size_t>(size)));
        if (next.has_parent_path() || next == "." || next == "..") {
            ::close(fd);
            return resolved(next.is_absolute() ? next : folder / next, problem);
        }
        name = next.string();
    }
    ::close(fd);
    if (!file && problem.empty()) problem = "too many symbolic links";
    return file;
}

} // namespace

std::optional<StoreFile> StoreFile::locate(const fs::path& path, std::string& problem) {
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::absolute(path, error).parent_path(), error);
    if (error) {
        problem = error.message();
        return std::nullopt;
    }
    const fs::path name = path.filename();
    std::optional<fs::path> file = (folder / name).string().size() < PATH_MAX
                                       ? resolved(fs::absolute(path), problem)
                                       : resolvedInFolder(folder, name.string(), problem);
    if (!file) return std::nullopt;
    const fs::path inFolder = file->lexically_relative(folder);
    if (inFolder.empty() || *inFolder.begin() == ".." || *inFolder.begin() == ".") {
        problem = "it leads outside its folder, to " + file->string();
        return std::nullopt;
    }
    if (file->string().size() <= kLongestPlainName) return StoreFile(std::move(*file), -1);

    const int fd = ::open(file->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    StoreFile located(std::move(*file), fd);
    if (folderVfs() == nullptr) {
        problem = "its path is too long";
        return std::nullopt;
    }
    return located;
}

StoreFile::StoreFile(fs::path path, int folder) : path_(std::move(path)), folder_(folder) {
    sqliteName_ = folder_ < 0 ? path_.string() : folderName() + "/" + name();
}

StoreFile::StoreFile(StoreFile&& other) noexcept
    : path_(std::move(other.path_)), folder_(std::exchange(other.folder_, -1)),
      sqliteName_(std::move(other.sqliteName_)) {}

StoreFile& StoreFile::operator=(StoreFile&& other) noexcept {
    if (this != &other) {
        if (folder_ >= 0) ::close(folder_);
        path_ = std::move(other.path_);
        folder_ = std::exchange(other.folder_, -1);
        sqliteName_ = std::move(other.sqliteName_);
    }
    return *this;
}

StoreFile::~StoreFile() {
    if (folder_ >= 0) ::close(folder_);
}

const char* StoreFile::vfs() const {
    return folder_ < 0 ? nullptr : folderVfs();
}

fs::path StoreFile::reachablePath() const {
    return folder_ < 0 ? path_ : fs::path(folderName()) / name();
}

std::string StoreFile::folderName() const {
    return folder_ < 0 ? path_.parent_path().string() : "/proc/self/fd/" + std::to_string(folder_);
}

} // namespace settings
