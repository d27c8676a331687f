/*
 * Judges whether an open SQLite database can serve as the settings store, creates its table, and
 * turns typed values into bound parameters and rows back into values. A caller inspects first,
 * then creates the schema if the database proved empty, or tries sample writes if it did not.
 * SQLite result codes travel through these steps as plain ints until outcomeOf sorts them into a
 * Problem with a reason. Nothing is kept between calls, but the connection remembers only its
 * latest error, so an Outcome is built before any cleanup SQL runs on it.
 */
#include "platform/settings/SqliteFormat.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

namespace settings::sqlite {

namespace {

struct Column {
    std::string name;
    std::string declaredType;
    int primaryKeyIndex;
};

// The length comes from SQLite, not from a terminator, so embedded NUL bytes survive. SQL NULL and
// zero-length values both give a null pointer and come back as an empty string.
std::string text(sqlite3_stmt* statement, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes == nullptr ? std::string() : std::string(bytes, static_cast<size_t>(size));
}

// A failed prepare leaves raw null, so the statement ends up empty. Any statement held before is
// finalised here.
int prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

enum class Affinity { Text, Numeric, Integer, Real, Blob };

// The affinity SQLite gives a column of this declared type (its documented rules, in their order).
// It decides how a bound value is stored: only a BLOB-affinity `value` keeps 77.0 a float and "7" a
// string, and only an INTEGER-affinity `type` gives the codes back as integers.
Affinity affinityOf(std::string declaredType) {
    // SQLite ignores ASCII case in type names, so "text" has to match like "TEXT".
    for (char& c : declaredType) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    auto has = [&declaredType](const char* part) { return declaredType.find(part) != std::string::npos; };
    // The order of these tests matters: "FLOATING POINT" holds both FLOA and INT (in POINT), and
    // SQLite makes it INTEGER because INT is looked for first.
    if (has("INT")) return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return Affinity::Text;
    if (has("BLOB") || declaredType.empty()) return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB")) return Affinity::Real;
    return Affinity::Numeric;
}

} // namespace

void StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Outcome outcomeOf(int resultCode, sqlite3* db, int systemErrno) {
    // Only a negative value asks the connection; a 0 from the caller means it kept an errno and
    // there was none.
    if (systemErrno < 0 && db != nullptr) systemErrno = sqlite3_system_errno(db);
    // A file that may not grow (a limit on file sizes) is a full disk by another name.
    if ((resultCode & 0xff) == SQLITE_IOERR && systemErrno == EFBIG)
        return {Problem::Unavailable,
                std::string(sqlite3_errstr(SQLITE_FULL)) + ": the file size limit is reached"};
    std::string reason = sqlite3_errstr(resultCode);
    // The connection's message is added only while it still belongs to this code; after another
    // call it could describe a different error.
    if (db != nullptr && sqlite3_extended_errcode(db) == resultCode) {
        const std::string message = sqlite3_errmsg(db);
        if (!message.empty() && message != reason) reason += ": " + message;
    }
    // The low byte is the primary code, so extended codes fall in with their family:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return {};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return {Problem::Damaged, std::move(reason)};
    case SQLITE_READONLY:
        return {Problem::ReadOnly, std::move(reason)};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Problem::Busy, std::move(reason)};
    default:
        return {Problem::Unavailable, std::move(reason)};
    }
}

Outcome inspect(sqlite3* db, bool& empty) {
    Statement statement;
    int rc = prepare(db, "PRAGMA application_id", statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return outcomeOf(rc, db);
    const int64_t applicationId = sqlite3_column_int64(statement.get(), 0);
    statement.reset();

    std::vector<std::pair<std::string, std::string>> objects; // (type, name), without sqlite_ internals
    // The underscore is escaped because LIKE takes a bare one for any character, which would also
    // hide a table named "sqliteXdata".
    rc = prepare(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                 statement);
    // Setting rc back to SQLITE_OK after each row keeps the loop going. It leaves with SQLITE_DONE
    // after the last row, or with the error of the prepare or step that failed.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        objects.emplace_back(text(statement.get(), 0), text(statement.get(), 1));
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) return outcomeOf(rc, db);
    statement.reset();
    empty = objects.empty();

    // An id of 0 is what SQLite gives a file nobody marked, so such a file goes on to be judged by
    // its tables.
    if (applicationId != 0 && applicationId != kApplicationId) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "its application id is 0x%llx",
                      static_cast<unsigned long long>(applicationId));
        return {Problem::Foreign, reason};
    }
    if (!empty) {
        // Indexes, views and triggers are listed too, so one trigger on prefs makes two objects
        // and the database counts as foreign.
        if (objects.size() != 1 || objects[0].first != "table" || objects[0].second != "prefs") {
            return {Problem::Foreign, "it has tables that are not ours"};
        }
        std::vector<Column> columns;
        // pk is the column's 1-based place in the primary key, or 0 outside it; a key over (key,
        // type) would give type a 2 and be refused below.
        rc = prepare(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", statement);
        while (rc == SQLITE_OK && (rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            columns.push_back(
                {text(statement.get(), 0), text(statement.get(), 1), sqlite3_column_int(statement.get(), 2)});
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_DONE) return outcomeOf(rc, db);
        statement.reset();
        auto is = [&columns](size_t index, const char* name, Affinity affinity, int primaryKeyIndex) {
            return columns[index].name == name && affinityOf(columns[index].declaredType) == affinity &&
                   columns[index].primaryKeyIndex == primaryKeyIndex;
        };
        // The size test comes first because is() indexes the columns without a bounds check.
        const bool compatible = columns.size() == 3 && is(0, "key", Affinity::Text, 1) &&
                                is(1, "type", Affinity::Integer, 0) && is(2, "value", Affinity::Blob, 0);
        if (!compatible) return {Problem::Foreign, "its prefs table is not the one of this game"};
    }

    // This reads through the database, so it comes after the cheaper checks; another program's
    // file is reported as Foreign before its pages are examined.
    rc = prepare(db, "PRAGMA quick_check", statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return outcomeOf(rc, db);
    const std::string verdict = text(statement.get(), 0);
    if (verdict != "ok") {
        // The first finding, skipping a "*** in database main ***" heading.
        std::string finding;
        // With "*** in database main ***" on the first line, end is 24 and start moves to 25,
        // where the first real finding begins. If there is only a heading, that heading is
        // reported.
        size_t start = 0;
        while (start < verdict.size()) {
            const size_t end = std::min(verdict.find('\n', start), verdict.size());
            finding = verdict.substr(start, end - start);
            if (finding.rfind("***", 0) != 0) break;
            start = end + 1;
        }
        if (finding.size() > 120) finding.resize(120);
        return {Problem::Damaged, "the integrity check failed: " + finding};
    }
    return {};
}

Outcome createSchema(sqlite3* db) {
    char sql[512];
    std::snprintf(
        sql, sizeof sql,
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
        " WITHOUT ROWID;"
        "PRAGMA application_id = %d;"
        "PRAGMA user_version = %d;"
        "COMMIT;",
        static_cast<int>(kApplicationId), kSchemaVersion);
    const int rc = execute(db, sql);
    if (rc != SQLITE_OK) {
        // Built before the rollback, which would replace the connection's error message.
        Outcome outcome = outcomeOf(rc, db);
        rollbackIfInTransaction(db);
        return outcome;
    }
    return {};
}

Outcome acceptsValues(sqlite3* db) {
    // NaN is bound as NULL, so it is the sample that finds a NOT NULL on the value column.
    const Value samples[] = {-1.5f, std::numeric_limits<float>::quiet_NaN(), int32_t{-1}, std::string()};
    Statement statement;
    int rc = execute(db, "BEGIN");
    if (rc == SQLITE_OK) rc = prepare(db, kUpsertSql, statement);
    for (const Value& sample : samples) {
        if (rc != SQLITE_OK) break;
        // The samples share one key, so the first takes the insert path of the upsert and the
        // later ones its update path.
        rc = bindText(statement.get(), 1, "_write_check");
        if (rc == SQLITE_OK) rc = bindValue(statement.get(), 2, 3, sample);
        if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) rc = sqlite3_reset(statement.get());
    }
    // The message is taken first, then the statement is finalised, so that the rollback meets no
    // statement still in progress.
    const Outcome failed = outcomeOf(rc, db);
    statement.reset();
    rollbackIfInTransaction(db);
    if ((rc & 0xff) == SQLITE_CONSTRAINT || (rc & 0xff) == SQLITE_MISMATCH)
        return {Problem::Foreign, "its prefs table refuses the game's values: " + failed.reason};
    return {};
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty view may have one.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    // SQLITE_STATIC makes no copy: the bytes must stay alive and unchanged until the statement has
    // been stepped and is reset or bound anew.
    return sqlite3_bind_text64(statement, index, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int bindValue(sqlite3_stmt* statement, int typeIndex, int valueIndex, const Value& value) {
    if (const auto* number = std::get_if<float>(&value)) {
        const int rc = sqlite3_bind_int(statement, typeIndex, kTypeFloat);
        if (rc != SQLITE_OK) return rc;
        // The type code is already bound as float, which is how decodeValue tells this NULL from a
        // broken row.
        if (std::isnan(*number)) return sqlite3_bind_null(statement, valueIndex);
        return sqlite3_bind_double(statement, valueIndex, static_cast<double>(*number));
    }
    if (const auto* integer = std::get_if<int32_t>(&value)) {
        const int rc = sqlite3_bind_int(statement, typeIndex, kTypeInt);
        if (rc != SQLITE_OK) return rc;
        return sqlite3_bind_int64(statement, valueIndex, *integer);
    }
    if (const auto* string = std::get_if<std::string>(&value)) {
        const int rc = sqlite3_bind_int(statement, typeIndex, kTypeString);
        if (rc != SQLITE_OK) return rc;
        return bindText(statement, valueIndex, *string);
    }
    return SQLITE_MISUSE;
}

Value decodeValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    if (sqlite3_column_type(statement, typeColumn) != SQLITE_INTEGER) return {};
    // The storage class is read before any value, since a converting read would leave it
    // undefined.
    const int valueType = sqlite3_column_type(statement, valueColumn);
    switch (sqlite3_column_int64(statement, typeColumn)) {
    case kTypeFloat: {
        if (valueType == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        if (valueType != SQLITE_FLOAT) return {};
        const double number = sqlite3_column_double(statement, valueColumn);
        // Casting a finite double beyond the float range is undefined behaviour, so 1e39 is
        // refused, while an infinity passes and stays one.
        if (std::isfinite(number) && std::fabs(number) > static_cast<double>(FLT_MAX)) return {};
        return static_cast<float>(number);
    }
    case kTypeInt: {
        if (valueType != SQLITE_INTEGER) return {};
        const int64_t number = sqlite3_column_int64(statement, valueColumn);
        // Without this test 2147483648 would wrap to -2147483648 instead of being refused.
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return {};
        return static_cast<int32_t>(number);
    }
    case kTypeString:
        if (valueType != SQLITE_TEXT) return {};
        return text(statement, valueColumn);
    default:
        return {};
    }
}

int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void rollbackIfInTransaction(sqlite3* db) {
    // Some failures, such as a full disk, can make SQLite roll back by itself; autocommit is then
    // on again and a second ROLLBACK would only fail.
    if (sqlite3_get_autocommit(db) == 0) execute(db, "ROLLBACK");
}

} // namespace settings::sqlite
