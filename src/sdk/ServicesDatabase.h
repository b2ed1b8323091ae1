// ServicesDatabase: the one SQLite database in which the local service stand-ins keep what a hosted
// service would keep: backend accounts, profiles and statistics, analytics events, scheduled
// notifications, the realtime database's tree.
//
// Owned by the scene's service owner and shared by reference with the stand-ins, which must not outlive
// it. The file is "services.sqlite" in the data folder (PathIn); ":memory:" gives a private in-memory
// database for tests. The tables are created on open and the layout is versioned with PRAGMA
// user_version. When the file cannot be opened, or holds something we cannot use, an error is logged and
// the database falls back to memory, so the stand-ins keep working for this run and nothing on disk is
// touched. All SQL with outside values goes through Prepare and bound parameters. Times stored are Unix
// milliseconds (UTC) or engine date-time ticks, as each column says. No clock of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "sdk/SqlStatement.h"

struct sqlite3;

namespace sdk {

class ServicesDatabase {
public:
    static constexpr const char* kFileName = "services.sqlite";
    static constexpr const char* kInMemory = ":memory:";
    static constexpr int kSchemaVersion = 3;

    static std::filesystem::path PathIn(const std::filesystem::path& dataFolder);

    explicit ServicesDatabase(const std::string& path);
    ~ServicesDatabase();
    ServicesDatabase(const ServicesDatabase&) = delete;
    ServicesDatabase& operator=(const ServicesDatabase&) = delete;

    // State -------------------------------------------------------------------------------------------
    // False only when not even the in-memory fallback could be opened; stand-ins then answer with errors.
    bool IsOpen() const { return database_ != nullptr; }
    // True when the data lives in memory only (":memory:" asked for, or the fallback after a failure).
    bool InMemory() const { return inMemory_; }

    // Statements --------------------------------------------------------------------------------------
    SqlStatement Prepare(std::string_view sql);
    // Runs constant SQL without parameters (transactions); false with an error log line when it failed.
    bool Execute(std::string_view sql);
    std::int64_t LastInsertRowId() const;
    int ChangedRows() const;

private:
    bool OpenAt(const std::string& path);
    bool CreateSchema();
    void Close();

    sqlite3* database_ = nullptr;
    bool inMemory_ = false;
};

}  // namespace sdk
