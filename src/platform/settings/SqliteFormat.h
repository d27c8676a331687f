#pragma once

// The on-disk format of the settings database and the helpers shared by the store and its recovery:
//   prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID
// `value` has no declared type, so SQLite keeps exactly what is bound:
//   type 1 float : REAL (float widened to double, exact both ways); NULL stands for NaN, because
//                  SQLite turns a bound NaN into NULL
//   type 2 int   : INTEGER, accepted only inside the int32 range
//   type 3 string: TEXT bound with its explicit length, so any bytes (invalid UTF-8, NUL) survive
// A row that does not follow this reads as absent for every typed read (but hasKey sees it).

#include "platform/settings/ValueMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace settings::sqlite {

inline constexpr int kTypeFloat = 1;
inline constexpr int kTypeInt = 2;
inline constexpr int kTypeString = 3;
inline constexpr int32_t kApplicationId = 0x53455454; // "SETT": marks the file as ours
inline constexpr int kSchemaVersion = 1;

// Why a database file cannot be used as it is.
enum class Problem {
    None,
    Damaged,     // not a database, corrupt, not a regular file, unreadable: move it aside
    Foreign,     // a healthy database of another program: move it aside too
    ReadOnly,    // ours but not writable: play from its values in memory
    Busy,        // locked by another process: leave it alone
    Unavailable, // cannot be opened or created (I/O error, no permission, out of memory)
};

struct Outcome {
    Problem problem = Problem::None;
    std::string reason; // short, human readable, no newline
    bool ok() const { return problem == Problem::None; }
};

// Maps an SQLite result code (and the connection's message, if any) to an Outcome. `systemErrno` is
// the errno of the failed call when the caller kept it (later calls on the connection replace it);
// otherwise the connection's is used.
Outcome outcomeOf(int resultCode, sqlite3* db, int systemErrno = -1);

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Checks that the database is empty or ours (application id, exactly one table `prefs` with our
// columns) and passes PRAGMA quick_check. `empty` tells whether the schema still has to be created.
Outcome inspect(sqlite3* db, bool& empty);
// Creates the table and marks the file as ours, in one transaction.
Outcome createSchema(sqlite3* db);
// Writes a value of each type under a key the game never uses, in a transaction that is rolled
// back, so the file is left as it was. A table that refuses them (a CHECK or NOT NULL constraint the
// game's table does not have) could never save anything: Foreign. Any other failure (busy, read-only,
// full) is left to the writes that meet it, so it returns ok.
Outcome acceptsValues(sqlite3* db);

// How the store writes a value: ?1 key, ?2 type, ?3 value.
inline constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Binds text with its explicit length (never NULL, even for an empty view).
int bindText(sqlite3_stmt* statement, int index, std::string_view text);
// Binds the type code and the value of `value` at the two parameter indexes.
int bindValue(sqlite3_stmt* statement, int typeIndex, int valueIndex, const Value& value);
// Reads the value of the current row from its type and value columns.
Value decodeValue(sqlite3_stmt* statement, int typeColumn, int valueColumn);

// Runs SQL without results (several statements allowed); returns the SQLite result code.
int execute(sqlite3* db, const char* sql);
// Leaves no transaction open after a failed statement.
void rollbackIfInTransaction(sqlite3* db);

} // namespace settings::sqlite
