// SqlStatement: one prepared SQLite statement of the services database, with bound parameters.
//
// Made by ServicesDatabase::Prepare from constant SQL text; every value from outside goes in through Bind,
// never into the text. Owned by the code that runs it, for one query or a few; finalised on destruction.
// Parameter and column indices are as SQLite counts them: parameters from 1, columns from 0. A statement
// whose preparation failed is not valid: binding does nothing and Step reports an error. No clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sdk {

class SqlStatement {
public:
    enum class StepResult { Row, Done, Error };

    SqlStatement() = default;
    SqlStatement(sqlite3* database, std::string_view sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool Valid() const { return statement_ != nullptr; }

    // Parameters --------------------------------------------------------------------------------------
    SqlStatement& Bind(int index, std::int64_t value);
    SqlStatement& Bind(int index, double value);
    SqlStatement& Bind(int index, std::string_view value);

    // Running -----------------------------------------------------------------------------------------
    StepResult Step();
    // Runs a statement that returns no rows; false (with an error log line) when it failed.
    bool Run();
    // SQLite's own message for the last failure.
    std::string ErrorMessage() const;

    // Columns of the current row ------------------------------------------------------------------------
    bool ColumnIsNull(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace sdk
