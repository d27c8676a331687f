// The behaviour every store shares (in memory and on a file), and what only the file store adds:
// persistence, exact floats, arbitrary string bytes, values of the wrong SQLite type.

#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/SettingsTestSupport.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using settings::SettingsStore;
using settingstest::RawDb;

// Chooses which store the fixture opens. INSTANTIATE_TEST_SUITE_P passes both values, so a TEST_P
// below runs once on memory and once on a file.
enum class Kind { Memory, File };

// googletest builds a new fixture object for a test, so tests share neither folder nor store. What
// a TEST_P states must hold for both kinds; checks that need SQLite are guarded by GetParam() or
// belong in FileStore.
class StoreSemantics : public testing::TestWithParam<Kind> {
protected:
    // A failed ASSERT here makes googletest skip the test body, so bodies may use store_ without a
    // null check. The empty recovery message also states that creating a new file does not count
    // as a recovery.
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        store_ = open();
        ASSERT_NE(store_, nullptr);
        EXPECT_EQ(store_->recoveryMessage(), "");
    }
    // Does not touch store_. Callers that open the file again reset store_ first, so the old
    // connection is closed before the new one exists.
    std::unique_ptr<SettingsStore> open() {
        return GetParam() == Kind::Memory ? SettingsStore::openInMemory() : SettingsStore::open(file());
    }
    // The file store again, as a new process would see it; the memory store stays as it is.
    SettingsStore& reopened() {
        if (GetParam() == Kind::File) {
            // The reset must come before open(): with the assignment alone, the new store would be
            // opened while the old one still held the file, and nothing would show that data
            // survives a close. References to the old store dangle from here on, so callers must
            // use the returned one.
            store_.reset();
            store_ = open();
            EXPECT_EQ(store_->recoveryMessage(), "");
        }
        return *store_;
    }
    std::filesystem::path file() const { return dir_.path() / "settings.db"; }

    // Declared before store_ because members are destroyed in reverse order: the store closes its
    // file before the folder object goes away.
    testsupport::TempDir dir_;
    std::unique_ptr<SettingsStore> store_;
};

// One case of the table. write runs once on an empty store; check runs twice, on that store and
// after reopened(), so it must hold in both states. It takes a const store and so can't repair
// what it looks at.
struct SemanticsRow {
    const char* what;
    std::function<void(SettingsStore&)> write;
    std::function<void(const SettingsStore&)> check;
};

// Rows can all reuse the key "k" because Table starts each one with an empty store. The reads pass
// defaults that differ from the written value, so a default returned by mistake can't look like a
// hit.
std::vector<SemanticsRow> semanticsTable() {
    return {
        {"never written: the type's default", [](SettingsStore&) {},
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getFloat("k"), 0.0f);
             EXPECT_EQ(s.getInt("k"), 0);
             EXPECT_EQ(s.getString("k"), "");
             EXPECT_FALSE(s.hasKey("k"));
         }},
        {"never written: the caller's default", [](SettingsStore&) {},
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getFloat("k", 2.5f), 2.5f);
             EXPECT_EQ(s.getInt("k", -7), -7);
             EXPECT_EQ(s.getString("k", "fallback"), "fallback");
         }},
        {"float written", [](SettingsStore& s) { s.setFloat("k", 13.0f); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getFloat("k", 1.0f), 13.0f);
             EXPECT_TRUE(s.hasKey("k"));
             EXPECT_EQ(s.getInt("k", 9), 9) << "an int read of a float key gives the default";
             EXPECT_EQ(s.getString("k", "d"), "d") << "a string read of a float key gives the default";
         }},
        {"int written", [](SettingsStore& s) { s.setInt("k", 2); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getInt("k", 9), 2);
             // The stored int 2 is not converted to 2.0f: a read of another type behaves as if the
             // key were absent, although hasKey stays true.
             EXPECT_EQ(s.getFloat("k", 9.5f), 9.5f);
             EXPECT_EQ(s.getString("k", "d"), "d");
             EXPECT_TRUE(s.hasKey("k"));
         }},
        {"string written", [](SettingsStore& s) { s.setString("k", "2"); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getString("k", "d"), "2");
             EXPECT_EQ(s.getInt("k", 9), 9) << "no parsing of \"2\"";
             EXPECT_EQ(s.getFloat("k", 9.5f), 9.5f);
             EXPECT_TRUE(s.hasKey("k"));
         }},
        {"empty string written: present, not the default", [](SettingsStore& s) { s.setString("k", ""); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getString("k", "d"), "");
             EXPECT_TRUE(s.hasKey("k"));
         }},
        {"zero written: present", [](SettingsStore& s) { s.setFloat("k", 0.0f); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getFloat("k", 5.0f), 0.0f);
             EXPECT_TRUE(s.hasKey("k"));
         }},
        {"overwritten with the same type",
         [](SettingsStore& s) {
             s.setInt("k", 1);
             s.setInt("k", 2);
         },
         [](const SettingsStore& s) { EXPECT_EQ(s.getInt("k"), 2); }},
        {"float overwritten by int",
         [](SettingsStore& s) {
             s.setFloat("k", 1.5f);
             s.setInt("k", 2);
         },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getInt("k"), 2);
             // A key holds one value of one type. If the old float had been kept beside the int,
             // this would read 1.5 instead of the default -1.
             EXPECT_EQ(s.getFloat("k", -1.0f), -1.0f);
         }},
        {"int overwritten by string",
         [](SettingsStore& s) {
             s.setInt("k", 1);
             s.setString("k", "pro");
         },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getString("k"), "pro");
             EXPECT_EQ(s.getInt("k", -1), -1);
         }},
        {"string overwritten by float",
         [](SettingsStore& s) {
             s.setString("k", "x");
             s.setFloat("k", 0.01f);
         },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getFloat("k"), 0.01f);
             EXPECT_EQ(s.getString("k", "d"), "d");
         }},
        {"keys are independent and case sensitive",
         [](SettingsStore& s) { s.setString("pro", "sodacanbox"); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getString("pro"), "sodacanbox");
             // The near misses are one character longer, different in case, and a prefix, so
             // neither prefix matching nor case folding can pass.
             EXPECT_FALSE(s.hasKey("pro_"));
             EXPECT_FALSE(s.hasKey("Pro"));
             EXPECT_FALSE(s.hasKey("pr"));
         }},
        {"int extremes",
         [](SettingsStore& s) {
             s.setInt("lo", INT32_MIN);
             s.setInt("hi", INT32_MAX);
         },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getInt("lo"), INT32_MIN);
             EXPECT_EQ(s.getInt("hi"), INT32_MAX);
         }},
        {"odd keys: empty, NUL inside, long, not ASCII",
         [](SettingsStore& s) {
             s.setInt("", 1);
             // The length 3 is given because a view built from the bare literal would end at the
             // NUL. If a store cut the key there, it would become "a", the next write would
             // replace 2 by 3, and the check of this key would fail.
             s.setInt(std::string_view("a\0b", 3), 2);
             s.setInt("a", 3);
             s.setInt(std::string(5000, 'k'), 4);
             s.setInt("Kassen\xc3\xa4nderung \xf0\x9f\x9b\x92", 5);
         },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.getInt(""), 1);
             EXPECT_EQ(s.getInt(std::string_view("a\0b", 3)), 2);
             EXPECT_EQ(s.getInt("a"), 3);
             EXPECT_EQ(s.getInt(std::string(5000, 'k')), 4);
             EXPECT_EQ(s.getInt("Kassen\xc3\xa4nderung \xf0\x9f\x9b\x92"), 5);
         }},
    };
}

TEST_P(StoreSemantics, Table) {
    for (const SemanticsRow& row : semanticsTable()) {
        SCOPED_TRACE(row.what);
        // The store is closed before its files are deleted. "-wal" and "-shm" are the files SQLite
        // keeps beside a database in WAL mode; a log left from the previous row must not meet a
        // new database. remove() returns false for a missing file instead of throwing, so this
        // loop is harmless for the memory store too.
        store_.reset();
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file().string() + suffix);
        store_ = open();
        row.write(*store_);
        row.check(*store_);
        // No flush() comes before this, so a written value must survive a plain close.
        row.check(reopened());
    }
}

TEST_P(StoreSemantics, ReadingNeverCreatesAKey) {
    EXPECT_EQ(store_->getFloat("Total_Currency"), 0.0f);
    EXPECT_EQ(store_->getInt("Order_products", 5), 5);
    EXPECT_EQ(store_->getString("nameplayer", "Shopkeeper"), "Shopkeeper");
    EXPECT_FALSE(store_->hasKey("registrations"));
    store_->flush();
    SettingsStore& again = reopened();
    for (const char* key : {"Total_Currency", "Order_products", "nameplayer", "registrations"}) {
        EXPECT_FALSE(again.hasKey(key)) << key;
    }
    if (GetParam() == Kind::File) {
        // Ends the life of the store that "again" refers to, so that reference must not be used
        // below. The count then covers the whole table and would also find a row under a key this
        // test never asks about.
        store_.reset();
        RawDb raw(file());
        EXPECT_EQ(raw.scalar("SELECT count(*) FROM prefs"), "0");
    }
}

// Appending to a named string, not "f" + std::to_string(i): GCC 12 at -O3 reports a false
// overlap (-Wrestrict) in the temporary's inlined copy.
std::string floatKey(size_t i) {
    std::string key = "f";
    key += std::to_string(i);
    return key;
}

// Floats are compared as bits because == treats -0.0f and 0.0f as equal, although their patterns
// are 0x80000000 and 0. A lost sign would go unnoticed otherwise.
uint32_t bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

TEST_P(StoreSemantics, FloatsComeBackBitForBit) {
    // Values where a detour through short decimal text or a flush to zero would show: sums with
    // rounding error, the smallest denormals, both ends of the range, the neighbour of 1. The
    // literal 16777217 is 2^24 + 1, which a float can't hold, so the array already contains
    // 16777216.
    const float values[] = {3.67000055f,
                            0.01f,
                            13.0f,
                            13.0f - 2.11f - 3.11f - 4.11f,
                            0.1f + 0.2f,
                            -0.0f,
                            0.0f,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,
                            -FLT_MAX,
                            std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            16777217.0f,
                            1e-30f};
    for (size_t i = 0; i < std::size(values); ++i)
        store_->setFloat(floatKey(i), values[i]);
    store_->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 reads through the store that wrote, pass 1 after a reopen. The reference is taken
        // anew in each pass because reopened() may destroy the old store.
        SettingsStore& s = pass == 0 ? *store_ : reopened();
        for (size_t i = 0; i < std::size(values); ++i) {
            // 42 is not among the values, so a missing key can't pass as a hit.
            EXPECT_EQ(bits(s.getFloat(floatKey(i), 42.0f)), bits(values[i]))
                << "value " << values[i] << " pass " << pass;
        }
        // SQLite turns a bound NaN into NULL, so this key shows that the file store still reports
        // NaN, not the default 1, and still counts the key as present. The NaN's exact bits are
        // not compared.
        EXPECT_TRUE(std::isnan(s.getFloat("nan", 1.0f))) << "pass " << pass;
        EXPECT_TRUE(s.hasKey("nan"));
    }
}

TEST_P(StoreSemantics, StringsKeepEveryByte) {
    std::string everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += static_cast<char>(i);
    // 1048576 bytes plus the 256 of everyByte make 1048832, so each byte value occurs in the large
    // string whatever randomBytes returns.
    const std::string megabyte = settingstest::randomBytes(1 << 20, 7) + everyByte;
    // Strings with a NUL need an explicit length: "milk", NUL, "box", NUL is 9 bytes, the last NUL
    // included. The utf8 literal is split before the "e" because a hex escape takes all hex digits
    // that follow, and \x9fe would be read as one character.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"empty", ""},
        {"ascii", "sodacanbox_change"},
        {"utf8", "Gr\xc3\xbc\xc3\x9f"
                 "e \xe2\x82\xac \xf0\x9f\x9b\x92"},
        {"invalid utf8", "\xff\xfe\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x28\x8c\xbc\xc0\xaf"},
        {"embedded NUL", std::string("milk\0box\0", 9)},
        {"only NUL", std::string(3, '\0')},
        {"control chars", "\x01\x02\t\n\r\x1b[31m\x7f"},
        {"every byte", everyByte},
        {"one megabyte", megabyte},
    };
    for (const auto& [key, value] : values)
        store_->setString(key, value);
    for (int pass = 0; pass < 2; ++pass) {
        SettingsStore& s = pass == 0 ? *store_ : reopened();
        for (const auto& [key, value] : values) {
            const std::string read = s.getString(key, "default");
            // Sizes are compared first so that a cut string reports its length. The content goes
            // through EXPECT_TRUE, which keeps a megabyte of bytes out of the failure message.
            EXPECT_EQ(read.size(), value.size()) << key << " pass " << pass;
            EXPECT_TRUE(read == value) << key << " pass " << pass;
        }
    }
}

TEST_P(StoreSemantics, DefaultsWithNulAndNullViewsAreReturnedWhole) {
    EXPECT_EQ(store_->getString("absent", std::string_view("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(store_->getString("absent", std::string_view()), "");
    // A default string_view has a null data pointer. SQLite binds a null text pointer as NULL, not
    // as empty text, so passing data() straight through would lose the value. Key and value must
    // both arrive as empty strings.
    store_->setString(std::string_view(), std::string_view());
    EXPECT_TRUE(store_->hasKey(""));
    EXPECT_EQ(store_->getString("", "d"), "");
}

TEST_P(StoreSemantics, FlushKeepsEverything) {
    store_->setFloat("TotalCash", 4.22f);
    store_->flush();
    // The second flush has nothing new to write and must do no harm; the write after it must still
    // be kept.
    store_->flush();
    store_->setInt("Order_products", 1);
    store_->flush();
    SettingsStore& s = reopened();
    EXPECT_EQ(s.getFloat("TotalCash"), 4.22f);
    EXPECT_EQ(s.getInt("Order_products"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreSemantics, testing::Values(Kind::Memory, Kind::File),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "File"; });

// ---- the file store only ----------------------------------------------------------------------------

class FileStore : public testing::Test {
protected:
    std::filesystem::path file() const { return dir_.path() / "settings.db"; }
    testsupport::TempDir dir_;
};

// The cast checks the type behind the base pointer: a fallback to the memory store would also
// accept setInt, but would leave no file.
TEST_F(FileStore, CreatesMissingFolders) {
    const auto path = dir_.path() / "a" / "b" / "c" / "settings.db";
    auto store = SettingsStore::open(path);
    EXPECT_EQ(store->recoveryMessage(), "");
    EXPECT_NE(dynamic_cast<settings::SqliteSettingsStore*>(store.get()), nullptr);
    store->setInt("x", 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(FileStore, EveryWriteIsInTheDatabaseWhenTheCallReturns) {
    auto store = SettingsStore::open(file());
    auto* sqlite = dynamic_cast<settings::SqliteSettingsStore*>(store.get());
    ASSERT_NE(sqlite, nullptr);
    EXPECT_TRUE(sqlite->walMode());
    // A second connection, opened once the store has created the table. It sees committed data, so
    // the queries below prove that a write is finished without flush() or close.
    RawDb other(file());
    store->setFloat("Total_Currency", 13.0f);
    EXPECT_EQ(sqlite3_get_autocommit(sqlite->connection()), 1) << "no transaction may stay open";
    // SQLite renders the real 13 as "13.0" and an integer as "13", so the text also shows the
    // storage type.
    EXPECT_EQ(other.scalar("SELECT value FROM prefs WHERE key = 'Total_Currency'"), "13.0");
    store->setString("pro", "sodacanbox");
    EXPECT_EQ(store->getString("pro"), "sodacanbox");
    EXPECT_EQ(sqlite3_get_autocommit(sqlite->connection()), 1);
    EXPECT_EQ(other.scalar("SELECT value FROM prefs WHERE key = 'pro'"), "sodacanbox");
    EXPECT_EQ(other.scalar("SELECT typeof(value) FROM prefs WHERE key = 'pro'"), "text");
    store->setInt("registrations", 2);
    EXPECT_EQ(other.scalar("SELECT typeof(value) || ':' || value FROM prefs WHERE key = 'registrations'"),
              "integer:2");
    // A reader elsewhere sees writes at once, so reads in the game do too (no cache in front).
    other.exec("UPDATE prefs SET value = 7 WHERE key = 'registrations'");
    EXPECT_EQ(store->getInt("registrations"), 7);
}

TEST_F(FileStore, FlushWorksWhileAnotherProcessReadsAnOldSnapshot) {
    auto store = SettingsStore::open(file());
    store->setInt("a", 1);
    RawDb reader(file());
    // BEGIN alone takes no snapshot in SQLite; the first SELECT does. The count below is therefore
    // needed to pin the reader to the state with one row.
    ASSERT_EQ(reader.exec("BEGIN"), SQLITE_OK);
    ASSERT_EQ(reader.scalar("SELECT count(*) FROM prefs"), "1");
    store->setInt("b", 2);
    store->flush();
    // Still 1 although "b" is committed: the reader keeps its snapshot until COMMIT. An open
    // snapshot limits how far a WAL checkpoint can get, and flush() has to return and lose nothing
    // all the same.
    EXPECT_EQ(reader.scalar("SELECT count(*) FROM prefs"), "1");
    reader.exec("COMMIT");
    store.reset();
    store = SettingsStore::open(file());
    EXPECT_EQ(store->getInt("b"), 2);
}

TEST_F(FileStore, SyncEveryWriteOptionKeepsTheSameBehaviour) {
    auto opened = settings::SqliteSettingsStore::open(file(), {.syncEveryWrite = true});
    ASSERT_NE(opened.store, nullptr);
    opened.store->setFloat("k", 3.67000055f);
    opened.store->flush();
    // Closes the file before the next line opens it again, so the value is read from disk through
    // a new connection.
    opened.store.reset();
    EXPECT_EQ(SettingsStore::open(file())->getFloat("k"), 3.67000055f);
}

// Rows another program may have written: the typed reads give the default, hasKey sees them.
TEST_F(FileStore, ValuesOfTheWrongSqliteTypeGiveTheDefault) {
    // Opened and dropped at once to create the prefs table that the raw INSERT needs.
    SettingsStore::open(file()).reset();
    {
        RawDb raw(file());
        // The type column holds 1 for float, 2 for int and 3 for string, and a typed read needs
        // both this code and the matching SQLite type. 4294967296 is 2^32 and would become 0 if
        // cut to 32 bits; -2147483649 is one below INT32_MIN and would wrap to 2147483647. 9e999
        // overflows to infinity, which is a valid float, while the finite 1e300 does not fit and
        // gives the default.
        ASSERT_EQ(
            raw.exec("INSERT INTO prefs(key, type, value) VALUES"
                     "('f_text', 1, 'abc'), ('f_int', 1, 5), ('f_blob', 1, x'00'), ('f_huge', 1, 1e300),"
                     "('f_ok', 1, 2.5), ('f_inf', 1, 9e999), ('f_double', 1, 0.1),"
                     "('i_big', 2, 4294967296), ('i_small', 2, -2147483649), ('i_real', 2, 1.5),"
                     "('i_text', 2, '5'), ('i_null', 2, NULL), ('i_ok', 2, -2147483648),"
                     "('s_int', 3, 5), ('s_blob', 3, x'41'), ('s_null', 3, NULL), ('s_ok', 3, 'ok'),"
                     "('t_unknown', 99, 'x'), ('t_text', 'abc', 1.5), ('t_real', 1.5, 1.5)"),
            SQLITE_OK)
            << sqlite3_errmsg(raw.get());
    }
    auto store = SettingsStore::open(file());
    EXPECT_EQ(store->recoveryMessage(), "");
    for (const char* key : {"f_text", "f_int", "f_blob", "f_huge", "i_real", "i_text", "s_int", "t_unknown",
                            "t_text", "t_real"}) {
        EXPECT_EQ(store->getFloat(key, -1.0f), -1.0f) << key;
    }
    // f_int appears here and in the float list: its code says float but its value is an integer,
    // so neither read accepts it.
    for (const char* key : {"i_big", "i_small", "i_real", "i_text", "i_null", "f_int", "t_unknown"}) {
        EXPECT_EQ(store->getInt(key, -1), -1) << key;
    }
    for (const char* key : {"s_int", "s_blob", "s_null", "f_text", "i_text", "t_unknown"}) {
        EXPECT_EQ(store->getString(key, "d"), "d") << key;
    }
    EXPECT_EQ(store->getFloat("f_ok"), 2.5f);
    EXPECT_EQ(store->getFloat("f_inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->getFloat("f_double"), 0.1f) << "a double in float range is rounded to float";
    EXPECT_EQ(store->getInt("i_ok"), INT32_MIN);
    EXPECT_EQ(store->getString("s_ok"), "ok");
    EXPECT_TRUE(store->hasKey("t_unknown"));
    EXPECT_TRUE(store->hasKey("i_big"));
    // Writing over such a row repairs it.
    store->setInt("i_big", 4);
    EXPECT_EQ(store->getInt("i_big"), 4);
}

// ---- the current store ------------------------------------------------------------------------------

TEST(CurrentStore, LazilyInMemoryThenInstalledThenUninstalled) {
    // The store in place before the test is taken out here and put back by the last line, so that
    // other tests in the process find it unchanged.
    auto previous = settings::uninstallStore();
    SettingsStore& lazy = settings::store();
    EXPECT_NE(dynamic_cast<settings::MemorySettingsStore*>(&lazy), nullptr);
    lazy.setInt("Order_products", 2);
    EXPECT_EQ(settings::store().getInt("Order_products"), 2);
    EXPECT_EQ(&settings::store(), &lazy);

    testsupport::TempDir dir;
    auto file = SettingsStore::open(dir.path() / "settings.db");
    // Kept because the move below leaves "file" empty; the address is needed to recognise the
    // store later.
    SettingsStore* installed = file.get();
    settings::installStore(std::move(file));
    EXPECT_EQ(&settings::store(), installed);
    // Installing copies nothing over: the 2 written to the lazy store is not visible, so the
    // default 9 comes back.
    EXPECT_EQ(settings::store().getInt("Order_products", 9), 9);
    settings::store().setFloat("Total_Currency", 13.0f);

    // Ownership returns to the test and the store stays usable. "back" is declared after "dir", so
    // it is destroyed first and closes the file before the folder object goes.
    auto back = settings::uninstallStore();
    EXPECT_EQ(back.get(), installed);
    EXPECT_EQ(back->getFloat("Total_Currency"), 13.0f);
    // Must come before the next store() call, since that call creates a new store on demand.
    EXPECT_EQ(settings::uninstallStore(), nullptr);
    EXPECT_EQ(settings::store().getFloat("Total_Currency"), 0.0f) << "a fresh in-memory store";

    // Null is accepted and leaves store() working. The last line depends on this, because
    // "previous" is null if no store was installed.
    settings::installStore(nullptr);
    EXPECT_NO_FATAL_FAILURE(settings::store().setInt("x", 1));
    settings::installStore(std::move(previous));
}

} // namespace
