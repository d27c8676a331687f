// What reaches stable storage when, and on which thread: the test binary's own fsync and fdatasync
// (SystemCalls.h) record every sync, so the tests can see that plain writes are not synced, that
// flush() has the -wal file synced away from the calling thread, and that closing syncs the database.
// (Power loss itself cannot be tested here; SIGKILL is, in SettingsCrashTest.cpp.)

#include "platform/settings/SettingsStore.h"
#include "platform/settings/SettingsTestSupport.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/settings/SystemCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using systemcalls::syncsOf;

constexpr bool kCallingThread = true;
constexpr bool kElsewhere = false;

class Durability : public testing::Test {
protected:
    std::unique_ptr<settings::SqliteSettingsStore> open(settings::SqliteSettingsStore::Options options = {}) {
        auto opened = settings::SqliteSettingsStore::open(file(), options);
        EXPECT_NE(opened.store, nullptr) << opened.outcome.reason;
        return std::move(opened.store);
    }
    std::filesystem::path file() const { return dir_.path() / "settings.db"; }
    testsupport::TempDir dir_;
};

TEST_F(Durability, WritesAreNotSyncedFlushSyncsTheLogOnAnotherThread) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    store->flush();
    store->waitUntilDurable();
    systemcalls::watchThisThread();
    for (int i = 0; i < 50; ++i)
        store->setFloat("TotalCash", static_cast<float>(i));
    EXPECT_TRUE(systemcalls::syncs().empty()) << "synchronous=NORMAL: a write is not synced";
    store->flush();
    store->waitUntilDurable();
    EXPECT_EQ(syncsOf("settings.db-wal", kCallingThread), 0) << "the frame never waits for the disk";
    EXPECT_EQ(syncsOf("settings.db-wal", kElsewhere), 1) << "one fsync of the -wal file holds every write";

    systemcalls::watchThisThread();
    store->setInt("Order_products", 1);
    store->setString("pro", "sodacanbox");
    store->flush();
    store->flush();
    store->waitUntilDurable();
    EXPECT_EQ(syncsOf("settings.db-wal", kCallingThread), 0);
    EXPECT_GE(syncsOf("settings.db-wal", kElsewhere), 1);
    EXPECT_LE(syncsOf("settings.db-wal", kElsewhere), 2) << "one sync per flush at most";
    EXPECT_EQ(syncsOf("settings.db", kCallingThread) + syncsOf("settings.db", kElsewhere), 0);
}

TEST_F(Durability, TheFirstFlushSyncsTheFolderToo) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    systemcalls::watchThisThread();
    store->setInt("registrations", 2);
    store->flush();
    store->waitUntilDurable();
    EXPECT_EQ(syncsOf(dir_.path().filename().string(), kElsewhere), 1);
    systemcalls::watchThisThread();
    store->setInt("registrations", 3);
    store->flush();
    store->waitUntilDurable();
    EXPECT_EQ(syncsOf(dir_.path().filename().string(), kElsewhere), 0) << "the -wal file is the same one";
}

// Making a new store waits for no disk on the calling thread (the game makes it before its first
// frame); its first flush has the database file synced with the -wal file and the folder, once.
TEST_F(Durability, ANewStoreIsSyncedByItsFirstFlushNotWhenMade) {
    systemcalls::watchThisThread();
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(systemcalls::syncs().empty()) << systemcalls::syncs().front().file;
    store->setString("nameplayer", "Shopkeeper");
    store->flush();
    store->waitUntilDurable();
    EXPECT_EQ(syncsOf("settings.db", kCallingThread), 0);
    EXPECT_EQ(syncsOf("settings.db", kElsewhere), 1);
    EXPECT_EQ(syncsOf("settings.db-wal", kElsewhere), 1);
    EXPECT_EQ(syncsOf(dir_.path().filename().string(), kElsewhere), 1);

    systemcalls::watchThisThread();
    store->setString("nameplayer", "Robin");
    store->flush();
    store->waitUntilDurable();
    EXPECT_EQ(syncsOf("settings.db", kElsewhere), 0) << "the database file needs it once";
    store.reset();
    store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getString("nameplayer"), "Robin");

    // A store that exists already is opened as it is, with no sync either.
    store.reset();
    systemcalls::watchThisThread();
    store = open();
    EXPECT_TRUE(systemcalls::syncs().empty());
}

// Where every write must be durable on its own, so is the new file before the first write.
TEST_F(Durability, SyncEveryWriteSyncsTheNewFileWhenMade) {
    systemcalls::watchThisThread();
    auto store = open({.syncEveryWrite = true});
    ASSERT_NE(store, nullptr);
    EXPECT_GE(syncsOf("settings.db", kCallingThread), 1);
}

// Where there are no threads (the browser), flush() syncs before it returns.
TEST_F(Durability, WithoutABackgroundThreadFlushSyncsAtOnce) {
    auto store = open({.syncInBackground = false});
    ASSERT_NE(store, nullptr);
    systemcalls::watchThisThread();
    store->setFloat("TotalCash", 2.5f);
    store->flush();
    EXPECT_EQ(syncsOf("settings.db-wal", kCallingThread), 1);
    EXPECT_EQ(syncsOf("settings.db-wal", kElsewhere), 0);
}

TEST_F(Durability, SyncEveryWriteSyncsEachWrite) {
    auto store = open({.syncEveryWrite = true});
    ASSERT_NE(store, nullptr);
    systemcalls::watchThisThread();
    for (int i = 0; i < 5; ++i)
        store->setInt("k", i);
    EXPECT_EQ(syncsOf("settings.db-wal", kCallingThread), 5);
}

TEST_F(Durability, ClosingCheckpointsIntoTheSyncedDatabaseFile) {
    auto store = settings::SettingsStore::open(file());
    store->setString("nameplayer", "Shopkeeper");
    store->flush();
    systemcalls::watchThisThread();
    store.reset();
    EXPECT_GE(syncsOf("settings.db", kCallingThread), 1);
    EXPECT_FALSE(std::filesystem::exists(file().string() + "-wal"))
        << "the last connection removes the -wal file";
    const std::string uri = "file:" + file().string() + "?immutable=1"; // the main file alone
    settingstest::RawDb mainFileOnly(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    EXPECT_EQ(mainFileOnly.scalar("SELECT value FROM prefs WHERE key = 'nameplayer'"), "Shopkeeper");
}

} // namespace
