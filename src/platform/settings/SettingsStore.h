#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The persistent key-value store of the game: 32-bit floats, 32-bit ints and strings.
// Every write has reached the database when the call returns (so a killed process keeps it); flush()
// has everything written so far made durable against power loss, without waiting for the disk where
// the platform has threads. No call waits for another program that holds the database.
// Reading never creates a key; reading a key stored as another type gives the default.
class SettingsStore {
public:
    // Opens (or creates) the database at `path`. A damaged or unreadable database is moved aside
    // with a timestamped name, one line goes to standard error, and a fresh store is used.
    // If even a fresh file cannot be made, the store runs in memory so the game still plays.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& path);
    // A store that lives only in memory (tests, and the last resort above).
    static std::unique_ptr<SettingsStore> openInMemory();

    virtual ~SettingsStore() = default;

    virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual int32_t getInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void flush() = 0;
    // The game is quitting: saves what could not be saved before, waiting a moment for another
    // program that holds the file, and returns the keys whose changes are still only in memory
    // (lost once the process ends; one line on standard error has named them).
    virtual std::vector<std::string> saveBeforeQuit() { return {}; }

    // The one line that told the player the store was damaged, empty when it opened cleanly.
    virtual const std::string& recoveryMessage() const = 0;
};

// The store the game reads and writes; the runner installs it before the first scene loads.
SettingsStore& store();
void installStore(std::unique_ptr<SettingsStore> store);
std::unique_ptr<SettingsStore> uninstallStore();

} // namespace settings
