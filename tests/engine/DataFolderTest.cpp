#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/LogCapture.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

TEST(DataFolderTest, ChoosesTheArgumentThenXdgThenHome) {
    const LogCapture capture;
    EXPECT_EQ(DataFolder::ChooseRoot("/tmp/given", "/xdg", "/home/p"), std::filesystem::path("/tmp/given"));
    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, "/xdg", "/home/p"), std::filesystem::path("/xdg/quarrex"));
    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, nullptr, "/home/p"),
              std::filesystem::path("/home/p/.local/share/quarrex"));
    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, "", "/home/p"),
              std::filesystem::path("/home/p/.local/share/quarrex"));
    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, "relative/xdg", "/home/p"),
              std::filesystem::path("/home/p/.local/share/quarrex"));
    EXPECT_TRUE(capture.Lines().empty());

    EXPECT_EQ(DataFolder::ChooseRoot(std::nullopt, nullptr, nullptr),
              std::filesystem::path("./quarrex-data"));
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "HOME is not set; using ./quarrex-data in the current folder as the data folder"),
              1);
}

TEST(DataFolderTest, OpenCreatesTheFolder) {
    const testsupport::TempDataFolder temp;
    const std::optional<DataFolder> folder = DataFolder::Open(temp.Path() / "a" / "b");
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "a" / "b"));
    EXPECT_EQ(folder->Root(), temp.Path() / "a" / "b");

    const LogCapture capture;
    { std::ofstream(temp.Path() / "file") << "x"; }
    EXPECT_FALSE(DataFolder::Open(temp.Path() / "file").has_value());
    EXPECT_FALSE(DataFolder::Open("").has_value());
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(DataFolderTest, PathKeepsNamesInsideTheFolder) {
    const testsupport::TempDataFolder temp;
    const DataFolder folder = temp.Folder();
    EXPECT_EQ(folder.Path("playerInfo.dat"), temp.Path() / "playerInfo.dat");
    EXPECT_EQ(folder.Path("a..b"), temp.Path() / "a..b");

    const LogCapture capture;
    for (const std::string_view name :
         {std::string_view(""), std::string_view("."), std::string_view(".."), std::string_view("../escape"),
          std::string_view("sub/file"), std::string_view("/etc/passwd"), std::string_view("nul\0x", 5)}) {
        EXPECT_FALSE(folder.Path(name).has_value()) << name;
    }
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "Refused the file name"), 7);
}

}  // namespace
}  // namespace engine
