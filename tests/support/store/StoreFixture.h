#pragma once

#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace testsupport {

// Installs a fresh in-memory settings store for the test and removes it afterwards.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override { settings::installStore(settings::SettingsStore::openInMemory()); }
    void TearDown() override { settings::uninstallStore(); }
    settings::SettingsStore& store() { return settings::store(); }
};

} // namespace testsupport
