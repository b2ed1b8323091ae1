#include "sdk/ServicesDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TemporaryFolder.h"
#include "engine/LogCapture.h"

namespace sdk {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::int64_t UserVersion(ServicesDatabase& database) {
    SqlStatement version = database.Prepare("PRAGMA user_version;");
    return version.Step() == SqlStatement::StepResult::Row ? version.ColumnInt64(0) : -1;
}

TEST(ServicesDatabaseTest, CreatesTheTablesAndStampsTheVersion) {
    test::TemporaryFolder folder;
    const std::filesystem::path path = ServicesDatabase::PathIn(folder.Path());
    EXPECT_EQ(path.filename(), "services.sqlite");
    ServicesDatabase database(path.string());
    ASSERT_TRUE(database.IsOpen());
    EXPECT_FALSE(database.InMemory());
    EXPECT_EQ(UserVersion(database), ServicesDatabase::kSchemaVersion);
    for (const char* table : {"backend_accounts", "backend_profiles", "backend_statistics",
                              "analytics_events", "notifications"}) {
        SqlStatement find =
            database.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?1;");
        find.Bind(1, std::string_view(table));
        // COUNT(*) yields one row even for a missing table, so a missing table shows as a count of
        // 0 below, not as a failed step here.
        ASSERT_EQ(find.Step(), SqlStatement::StepResult::Row);
        EXPECT_EQ(find.ColumnInt64(0), 1) << table;
    }
}

TEST(ServicesDatabaseTest, AFirstLayoutFileGainsTheProfilesAndKeepsItsData) {
    test::TemporaryFolder folder;
    const std::string path = ServicesDatabase::PathIn(folder.Path()).string();
    {
        // Opening builds the current layout first; dropping the profiles table and stamping
        // version 1 then turns the file into one of the first layout.
        ServicesDatabase database(path);
        ASSERT_TRUE(database.Execute("DROP TABLE backend_profiles; PRAGMA user_version = 1;"));
        ASSERT_TRUE(
            database.Execute("INSERT INTO backend_accounts VALUES ('0123456789ABCDEF', 'device-A', 1);"
                             "INSERT INTO backend_statistics VALUES ('0123456789ABCDEF', 'Gems', 12, 1);"));
    }
    ServicesDatabase database(path);
    ASSERT_FALSE(database.InMemory());
    EXPECT_EQ(UserVersion(database), ServicesDatabase::kSchemaVersion);
    SqlStatement kept = database.Prepare("SELECT value FROM backend_statistics WHERE name = 'Gems';");
    ASSERT_EQ(kept.Step(), SqlStatement::StepResult::Row);
    EXPECT_EQ(kept.ColumnInt64(0), 12);
    // The insert can only run if the dropped table has been created again.
    EXPECT_TRUE(database
                    .Prepare("INSERT INTO backend_profiles (account_id, display_name) VALUES "
                             "('0123456789ABCDEF', 'Ann');")
                    .Run());
}

TEST(ServicesDatabaseTest, UnusableFilesFallBackToMemoryAndStayUntouched) {
    test::TemporaryFolder folder;
    const std::filesystem::path garbage = folder.Path() / "garbage.sqlite";
    // Without SQLite's file header these bytes are not a database.
    const std::string garbageBytes(4096, 'x');
    std::ofstream(garbage, std::ios::binary) << garbageBytes;

    const std::filesystem::path newer = folder.Path() / "newer.sqlite";
    {
        // Stamps an otherwise valid database with a version above the one this code knows.
        ServicesDatabase database(newer.string());
        ASSERT_TRUE(database.Execute("PRAGMA user_version = 99;"));
    }
    // Read after the block has closed the database, so the snapshot holds the finished file.
    const std::string newerBytes = ReadBytes(newer);

    // The last path has no parent folder, and SQLite creates files but not folders.
    const std::filesystem::path cases[] = {garbage, newer,
                                           folder.Path() / "missing-folder" / "services.sqlite"};
    for (const std::filesystem::path& path : cases) {
        SCOPED_TRACE(path.string());
        ServicesDatabase database(path.string());
        ASSERT_TRUE(database.IsOpen());
        EXPECT_TRUE(database.InMemory());
        EXPECT_EQ(UserVersion(database), ServicesDatabase::kSchemaVersion);
        SqlStatement insert = database.Prepare(
            "INSERT INTO analytics_events (time_utc, name, parameters_json) VALUES (1, 'kept in memory', "
            "'{}');");
        EXPECT_TRUE(insert.Run());
    }

    // Neither file was changed: a newer build's data stays as it left it.
    EXPECT_EQ(ReadBytes(garbage), garbageBytes);
    EXPECT_EQ(ReadBytes(newer), newerBytes);
}

}  // namespace
}  // namespace sdk
