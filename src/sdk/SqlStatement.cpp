/*
 * Wraps one prepared SQLite statement and finalizes it when destroyed. Callers bind parameters,
 * numbered from 1, then call Step for rows or Run for a statement without any, and read columns,
 * numbered from 0, while Step has returned Row. A statement that could not be prepared stays null:
 * binding does nothing and Step returns Error, so callers can check once at the end.
 */
#include "sdk/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

#include "engine/Log.h"

namespace sdk {

SqlStatement::SqlStatement(sqlite3* database, std::string_view sql) : database_(database) {
    if (database_ == nullptr) {
        return;
    }
    // The length is passed, so the text needs no terminating zero. Only the first statement in it
    // is compiled.
    if (sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        engine::Log::Error("Services database: could not prepare a statement: " + ErrorMessage());
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqlStatement::~SqlStatement() {
    // Finalizing null does nothing, which covers moved-from and unprepared statements.
    sqlite3_finalize(statement_);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : database_(std::exchange(other.database_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    // Without this check, self-assignment would finalize the handle it is about to keep.
    if (this != &other) {
        sqlite3_finalize(statement_);
        database_ = std::exchange(other.database_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::int64_t value) {
    if (statement_ != nullptr) {
        sqlite3_bind_int64(statement_, index, value);
    }
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, double value) {
    if (statement_ != nullptr) {
        sqlite3_bind_double(statement_, index, value);
    }
    return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view value) {
    if (statement_ != nullptr) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may be gone
        // before Step.
        sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    return *this;
}

SqlStatement::StepResult SqlStatement::Step() {
    if (statement_ == nullptr) {
        return StepResult::Error;
    }
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            return StepResult::Row;
        case SQLITE_DONE:
            return StepResult::Done;
        default:
            return StepResult::Error;
    }
}

bool SqlStatement::Run() {
    // A returned row also counts as failure, so queries belong with Step.
    if (Step() == StepResult::Done) {
        return true;
    }
    engine::Log::Error("Services database: a statement failed: " + ErrorMessage());
    return false;
}

std::string SqlStatement::ErrorMessage() const {
    if (database_ == nullptr) {
        return "the database is not open";
    }
    // This is the connection's latest error, so read it before another call on the same database
    // replaces it.
    return sqlite3_errmsg(database_);
}

bool SqlStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::int64_t SqlStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqlStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string SqlStatement::ColumnText(int column) const {
    // Text is fetched before its length because fetching may convert the value, for example a
    // number to text, and the byte count must match the result.
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // SQL NULL comes back as an empty string; ColumnIsNull tells the two apart.
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

}  // namespace sdk
