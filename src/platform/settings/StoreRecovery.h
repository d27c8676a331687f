#pragma once

#include "platform/settings/SettingsStore.h"
#include "platform/settings/SqliteSettingsStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace settings {

// SettingsStore::open(): the SQLite store at `path`, or, when the file cannot be used as it is,
//  - damaged (not a database, corrupt, truncated, not a regular file, unreadable) or another program's
//    database: moved aside to "<path>.damaged-YYYYmmdd-HHMMSS[-N]" with its -wal/-shm/-journal files,
//    and a fresh store is created in its place;
//  - its log (the -wal file) not a regular file, or from another database: only the side files are
//    moved aside, and the main file is used;
//  - read-only, or not writable for another reason (a full disk): its values are loaded into a store
//    in memory;
//  - a symbolic link that leads outside its folder, locked by another process, or impossible to
//    create: a store in memory with defaults.
// Every such case writes exactly one line to standard error and keeps it as recoveryMessage().
std::unique_ptr<SettingsStore> openStore(const std::filesystem::path& path,
                                         const SqliteSettingsStore::Options& options = {});

// A store in memory that starts from the values of the saved game at `path`, read without changing
// anything (defaults when it cannot be read), for a game that must not write there; `line` goes
// to standard error and becomes its recoveryMessage().
std::unique_ptr<SettingsStore> openReadOnlyCopy(const std::filesystem::path& path, const std::string& line);

enum class Parts { FileAndSideFiles, SideFiles };
// Renames `path` and its SQLite side files (or only the side files) to a free
// "<path>.damaged-<local time>[-N]" name (the side files keep their suffix). Returns the new name,
// or nullopt with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string& error,
                                               Parts parts = Parts::FileAndSideFiles);

} // namespace settings
