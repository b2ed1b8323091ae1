/*
 * Opens the SQLite connection, brings its tables up to the current layout and gives out statements
 * on it. The constructor tries the given path and then memory; a try opens the connection, reads
 * user_version and runs the outstanding migrations in one transaction. A failed try closes its
 * connection, so database_ is null again before the next. Statements, row ids and change counts
 * then all go through that one handle, and with a null handle they report failure or 0.
 */
#include "sdk/ServicesDatabase.h"

#include <sqlite3.h>

#include "engine/Log.h"

namespace sdk {

namespace {

// Layout version 1. Times: *_utc columns are Unix milliseconds; fire_time_ticks is an engine date-time
// tick count with its kind in fire_time_kind.
constexpr std::string_view kSchemaV1 = R"sql(
CREATE TABLE IF NOT EXISTS backend_accounts (
    account_id  TEXT PRIMARY KEY,
    device_id   TEXT NOT NULL UNIQUE,
    created_utc INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS backend_statistics (
    account_id  TEXT NOT NULL REFERENCES backend_accounts(account_id),
    name        TEXT NOT NULL,
    value       INTEGER NOT NULL,
    updated_utc INTEGER NOT NULL,
    PRIMARY KEY (account_id, name)
);
CREATE TABLE IF NOT EXISTS analytics_events (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    time_utc        INTEGER NOT NULL,
    name            TEXT NOT NULL,
    parameters_json TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS notifications (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    channel_id      TEXT NOT NULL,
    title           TEXT NOT NULL,
    text            TEXT NOT NULL,
    small_icon      TEXT NOT NULL,
    large_icon      TEXT NOT NULL,
    fire_time_ticks INTEGER NOT NULL,
    fire_time_kind  INTEGER NOT NULL,
    status          INTEGER NOT NULL
);
)sql";

// Layout version 2: the backend's player profiles (display name, purchases to date).
constexpr std::string_view kSchemaV2 = R"sql(
CREATE TABLE IF NOT EXISTS backend_profiles (
    account_id          TEXT PRIMARY KEY REFERENCES backend_accounts(account_id),
    display_name        TEXT NOT NULL DEFAULT '',
    total_value_to_date INTEGER NOT NULL DEFAULT 0
);
)sql";

// Layout version 3: the realtime database's tree, one row per leaf. path holds the leaf's keys joined by
// "/" ("" for a value at the root); kind is 1 boolean (value 0 or 1), 2 integer, 3 double, 4 string.
constexpr std::string_view kSchemaV3 = R"sql(
CREATE TABLE IF NOT EXISTS realtime_nodes (
    path  TEXT PRIMARY KEY,
    kind  INTEGER NOT NULL,
    value NOT NULL
);
)sql";

// The step from each version to the next, in order.
constexpr std::string_view kMigrations[] = {kSchemaV1, kSchemaV2, kSchemaV3};

}  // namespace

std::filesystem::path ServicesDatabase::PathIn(const std::filesystem::path& dataFolder) {
    return dataFolder / kFileName;
}

ServicesDatabase::ServicesDatabase(const std::string& path) {
    if (OpenAt(path)) {
        inMemory_ = path == kInMemory;
        return;
    }
    engine::Log::Error("Could not open the services database \"" + path +
                       "\"; the local services keep their data in memory for this run.");
    if (OpenAt(kInMemory)) {
        inMemory_ = true;
        return;
    }
    engine::Log::Error(
        "Could not open an in-memory services database; the local services will answer with errors.");
}

ServicesDatabase::~ServicesDatabase() {
    Close();
}

bool ServicesDatabase::OpenAt(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually sets the handle even when opening fails, so the message can be read from
        // it and it still has to be closed. It is null only when there was no memory for it.
        engine::Log::Error("Services database \"" + path +
                           "\": " + (database_ != nullptr ? sqlite3_errmsg(database_) : "out of memory"));
        Close();
        return false;
    }
    if (!CreateSchema()) {
        Close();
        return false;
    }
    return true;
}

bool ServicesDatabase::CreateSchema() {
    // A newly created database reads as version 0. Opening does not read the file's content, so a
    // file that is not a database is first noticed here.
    SqlStatement readVersion = Prepare("PRAGMA user_version;");
    if (readVersion.Step() != SqlStatement::StepResult::Row) {
        engine::Log::Error("Services database: could not read its version: " + readVersion.ErrorMessage());
        return false;
    }
    const std::int64_t version = readVersion.ColumnInt64(0);
    if (version > kSchemaVersion) {
        // Written by a newer build: leave the file as it is rather than guess at its layout.
        engine::Log::Error("Services database has layout version " + std::to_string(version) +
                           ", newer than this build's " + std::to_string(kSchemaVersion) + ".");
        return false;
    }
    if (version == kSchemaVersion) {
        return true;
    }
    // One transaction covers the table changes and the version number, so a failure part-way
    // leaves the old layout with its old number.
    if (!Execute("BEGIN;")) {
        return false;
    }
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    // Entry `step` leads from version `step` to `step` + 1: version 1 runs entries 1 and 2
    // (kSchemaV2, kSchemaV3), and a new file runs all three. Raising kSchemaVersion therefore
    // needs a matching new entry in kMigrations.
    for (std::int64_t step = version; step < kSchemaVersion; ++step) {
        if (!Execute(kMigrations[step])) {
            Execute("ROLLBACK;");
            return false;
        }
    }
    if (!Execute(setVersion)) {
        Execute("ROLLBACK;");
        return false;
    }
    // When COMMIT fails, OpenAt closes the connection, which rolls back a transaction still open.
    return Execute("COMMIT;");
}

void ServicesDatabase::Close() {
    if (database_ != nullptr) {
        sqlite3_close(database_);
        database_ = nullptr;
    }
}

SqlStatement ServicesDatabase::Prepare(std::string_view sql) {
    // The statement borrows the connection and must be destroyed before it closes: sqlite3_close
    // refuses while statements are unfinalized.
    return SqlStatement(database_, sql);
}

bool ServicesDatabase::Execute(std::string_view sql) {
    if (database_ == nullptr) {
        return false;
    }
    char* message = nullptr;
    // sqlite3_exec needs a zero-terminated string, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(database_, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        engine::Log::Error(std::string("Services database: ") +
                           (message != nullptr ? message : "unknown error"));
        // SQLite allocated the message, so SQLite's own free must release it; null is accepted.
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::int64_t ServicesDatabase::LastInsertRowId() const {
    // The id belongs to the connection, not to a table, so read it before another insert by any
    // user of this database.
    return database_ != nullptr ? sqlite3_last_insert_rowid(database_) : 0;
}

int ServicesDatabase::ChangedRows() const {
    return database_ != nullptr ? sqlite3_changes(database_) : 0;
}

}  // namespace sdk
