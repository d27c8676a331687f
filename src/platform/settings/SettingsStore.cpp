#include "platform/settings/SettingsStore.h"

#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/StoreRecovery.h"

#include <utility>

namespace settings {

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& path) {
    return openStore(path);
}

std::unique_ptr<SettingsStore> SettingsStore::openInMemory() {
    return std::make_unique<MemorySettingsStore>();
}

namespace {

// Function-local so it is usable from other static initialisers; destroyed (and closed) at exit.
std::unique_ptr<SettingsStore>& current() {
    static std::unique_ptr<SettingsStore> installed;
    return installed;
}

} // namespace

SettingsStore& store() {
    auto& installed = current();
    // Nothing installed (a test, a tool, or code running before the runner): a store in memory
    // keeps game code working; it is simply not saved.
    if (!installed) installed = SettingsStore::openInMemory();
    return *installed;
}

void installStore(std::unique_ptr<SettingsStore> store) {
    current() = std::move(store);
}

std::unique_ptr<SettingsStore> uninstallStore() {
    return std::exchange(current(), nullptr);
}

} // namespace settings
