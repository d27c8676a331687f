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
//  - read-only: its values are loaded into a store in memory;
//  - locked by another process, or impossible to create: a store in memory with defaults.
// Every such case writes exactly one line to standard error and keeps it as recoveryMessage().
std::unique_ptr<SettingsStore> openStore(const std::filesystem::path& path,
                                         const SqliteSettingsStore::Options& options = {});

// Renames `path` (and its SQLite side files) to a free "<path>.damaged-<local time>[-N]" name.
// Returns the new name, or nullopt with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string& error);

} // namespace settings
