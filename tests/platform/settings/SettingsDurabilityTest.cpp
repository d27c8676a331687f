// What reaches stable storage when: an SQLite VFS that wraps the default one counts the syncs of the
// -wal file and of the database file, so the tests can see that flush() syncs and plain writes do not.
// (Power loss itself cannot be tested here; SIGKILL is, in SettingsCrashTest.cpp.)

#include "platform/settings/SettingsStore.h"
#include "platform/settings/SettingsTestSupport.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>

namespace {

struct SyncCounts {
    int wal = 0;
    int database = 0;
};
SyncCounts counts;

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs countingVfs;
sqlite3_io_methods countingMethods;

struct CountingFile {
    sqlite3_file base;
    int openFlags;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CountingFile* wrapper(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file);
}

int countingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counting = wrapper(file);
    counting->openFlags = flags;
    counting->base.pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, counting->real(), flags, outFlags);
    if (counting->real()->pMethods != nullptr) counting->base.pMethods = &countingMethods;
    return rc;
}

void installCountingVfs() {
    if (realVfs != nullptr) return;
    realVfs = sqlite3_vfs_find(nullptr);
    countingVfs = *realVfs;
    countingVfs.zName = "counting";
    countingVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + realVfs->szOsFile;
    countingVfs.xOpen = countingOpen;

    countingMethods.iVersion = 3;
    countingMethods.xClose = [](sqlite3_file* f) {
        return wrapper(f)->real()->pMethods->xClose(wrapper(f)->real());
    };
    countingMethods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return wrapper(f)->real()->pMethods->xRead(wrapper(f)->real(), b, n, o);
    };
    countingMethods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return wrapper(f)->real()->pMethods->xWrite(wrapper(f)->real(), b, n, o);
    };
    countingMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 s) {
        return wrapper(f)->real()->pMethods->xTruncate(wrapper(f)->real(), s);
    };
    countingMethods.xSync = [](sqlite3_file* f, int flags) {
        if (wrapper(f)->openFlags & SQLITE_OPEN_WAL) ++counts.wal;
        if (wrapper(f)->openFlags & SQLITE_OPEN_MAIN_DB) ++counts.database;
        return wrapper(f)->real()->pMethods->xSync(wrapper(f)->real(), flags);
    };
    countingMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) {
        return wrapper(f)->real()->pMethods->xFileSize(wrapper(f)->real(), s);
    };
    countingMethods.xLock = [](sqlite3_file* f, int l) {
        return wrapper(f)->real()->pMethods->xLock(wrapper(f)->real(), l);
    };
    countingMethods.xUnlock = [](sqlite3_file* f, int l) {
        return wrapper(f)->real()->pMethods->xUnlock(wrapper(f)->real(), l);
    };
    countingMethods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
        return wrapper(f)->real()->pMethods->xCheckReservedLock(wrapper(f)->real(), r);
    };
    countingMethods.xFileControl = [](sqlite3_file* f, int op, void* a) {
        return wrapper(f)->real()->pMethods->xFileControl(wrapper(f)->real(), op, a);
    };
    countingMethods.xSectorSize = [](sqlite3_file* f) {
        return wrapper(f)->real()->pMethods->xSectorSize(wrapper(f)->real());
    };
    countingMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return wrapper(f)->real()->pMethods->xDeviceCharacteristics(wrapper(f)->real());
    };
    countingMethods.xShmMap = [](sqlite3_file* f, int i, int s, int e, void volatile** p) {
        return wrapper(f)->real()->pMethods->xShmMap(wrapper(f)->real(), i, s, e, p);
    };
    countingMethods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
        return wrapper(f)->real()->pMethods->xShmLock(wrapper(f)->real(), o, n, fl);
    };
    countingMethods.xShmBarrier = [](sqlite3_file* f) {
        wrapper(f)->real()->pMethods->xShmBarrier(wrapper(f)->real());
    };
    countingMethods.xShmUnmap = [](sqlite3_file* f, int d) {
        return wrapper(f)->real()->pMethods->xShmUnmap(wrapper(f)->real(), d);
    };
    countingMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return wrapper(f)->real()->pMethods->xFetch(wrapper(f)->real(), o, n, p);
    };
    countingMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return wrapper(f)->real()->pMethods->xUnfetch(wrapper(f)->real(), o, p);
    };
}

// Makes the counting VFS the default for the test (the store opens with the default VFS).
class Durability : public testing::Test {
protected:
    void SetUp() override {
        installCountingVfs();
        ASSERT_EQ(sqlite3_vfs_register(&countingVfs, 1), SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_vfs_register(realVfs, 1);
        sqlite3_vfs_unregister(&countingVfs);
    }
    std::filesystem::path file() const { return dir_.path() / "settings.db"; }
    testsupport::TempDir dir_;
};

TEST_F(Durability, WritesAreNotSyncedFlushSyncsTheLog) {
    auto store = settings::SettingsStore::open(file());
    ASSERT_EQ(store->recoveryMessage(), "");
    counts = {};
    for (int i = 0; i < 50; ++i)
        store->setFloat("TotalCash", static_cast<float>(i));
    EXPECT_EQ(counts.wal, 0) << "synchronous=NORMAL: a write is not synced";
    store->flush();
    EXPECT_GE(counts.wal, 1) << "flush syncs the -wal file, which holds every committed write";
    counts = {};
    store->setInt("Order_products", 1);
    store->setString("pro", "sodacanbox");
    EXPECT_EQ(counts.wal, 0);
    EXPECT_EQ(counts.database, 0);
    store->flush();
    EXPECT_EQ(counts.wal, 1) << "one fsync per flush";
}

TEST_F(Durability, SyncEveryWriteSyncsEachWrite) {
    std::filesystem::create_directories(dir_.path());
    auto opened = settings::SqliteSettingsStore::open(file(), {.syncEveryWrite = true});
    ASSERT_NE(opened.store, nullptr);
    counts = {};
    for (int i = 0; i < 5; ++i)
        opened.store->setInt("k", i);
    EXPECT_EQ(counts.wal, 5);
}

TEST_F(Durability, ClosingCheckpointsIntoTheSyncedDatabaseFile) {
    auto store = settings::SettingsStore::open(file());
    store->setString("nameplayer", "Shopkeeper");
    counts = {};
    store.reset();
    EXPECT_GE(counts.database, 1);
    EXPECT_FALSE(std::filesystem::exists(file().string() + "-wal"))
        << "the last connection removes the -wal file";
    const std::string uri = "file:" + file().string() + "?immutable=1"; // the main file alone
    settingstest::RawDb mainFileOnly(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    EXPECT_EQ(mainFileOnly.scalar("SELECT value FROM prefs WHERE key = 'nameplayer'"), "Shopkeeper");
}

} // namespace
