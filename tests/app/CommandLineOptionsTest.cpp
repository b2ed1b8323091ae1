/*
 * Checks how the argument list becomes either a set of options or an error text, and how a save
 * file named there is printed. The parser tests work on plain lists of strings and read the
 * result's options only after asserting that they exist. The last test carries a parsed path on
 * into the dump, then damages, enlarges and finally omits the file to tell the failures apart by
 * their messages.
 */
#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/GameApp.h"
#include "engine/FileSystem.h"
#include "persistence/LocalDataManager.h"
#include "support/TempDataFolder.h"

namespace game {
namespace {

TEST(CommandLineOptionsTest, ParsesEveryOption) {
    // The run length comes with --headless here because the parser refuses --seconds without it,
    // as the list of bad input shows.
    const auto result = CommandLineOptions::Parse({"--headless", "--seconds", "12.5", "--data-dir", "/tmp/q",
                                                   "--seed", "42", "--screenshot", "out.png", "--verbose"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_TRUE(result.options->headless);
    EXPECT_DOUBLE_EQ(*result.options->seconds, 12.5);
    EXPECT_EQ(*result.options->dataDir, "/tmp/q");
    EXPECT_EQ(*result.options->seed, 42u);
    EXPECT_EQ(*result.options->screenshotPath, "out.png");
    EXPECT_TRUE(result.options->verbose);
}

TEST(CommandLineOptionsTest, ValuesMayFollowAnEqualsSign) {
    // Mixes a bare flag with joined values, and the order differs from the test above, so neither
    // form may depend on position.
    const auto result = CommandLineOptions::Parse(
        {"--headless", "--seconds=3", "--seed=7", "--data-dir=/tmp/q", "--screenshot=a.png"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_DOUBLE_EQ(*result.options->seconds, 3.0);
    EXPECT_EQ(*result.options->seed, 7u);
    EXPECT_EQ(*result.options->dataDir, "/tmp/q");
    EXPECT_EQ(*result.options->screenshotPath, "a.png");
}

TEST(CommandLineOptionsTest, NoArgumentsMeansAWindowedGame) {
    // An empty list is valid input, and the run length stays unset rather than becoming zero.
    const auto result = CommandLineOptions::Parse({});
    ASSERT_TRUE(result.options);
    EXPECT_FALSE(result.options->headless);
    EXPECT_FALSE(result.options->seconds);
    EXPECT_FALSE(result.options->verbose);
}

TEST(CommandLineOptionsTest, RejectsBadInput) {
    // Each row breaks one rule: an unknown name, a missing or empty value, a value out of range or
    // with trailing letters, an option without the one it needs, or a malformed save command. For
    // example 4294967296 is 2^32, one more than an unsigned 32-bit number can hold. The last two
    // rows show that the save command cannot be combined with --headless on either side.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seconds"},
        {"--headless", "--seconds", "-1"},
        {"--headless", "--seconds", "ten"},
        {"--seed", "4294967296"},
        {"--seed", "1x"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--seconds", "5"},
        {"save"},
        {"save", "load", "quarrex.sav"},
        {"save", "dump"},
        {"save", "dump", ""},
        {"save", "dump", "quarrex.sav", "--headless"},
        {"--headless", "save", "dump", "quarrex.sav"},
    };
    for (const auto& arguments : bad) {
        const auto result = CommandLineOptions::Parse(arguments);
        EXPECT_FALSE(result.options) << arguments.front();
        // A refusal must also explain itself, so an empty error text fails even when the options
        // are rightly absent.
        EXPECT_FALSE(result.error.empty());
    }
}

// `quarrex save dump FILE` from the argument list to the printed JSON: a well-formed file prints its
// members, a missing or malformed one says why on the error stream.
TEST(CommandLineOptionsTest, SaveDumpPrintsTheFileAsJsonOrSaysWhyNot) {
    testsupport::TempDataFolder folder;
    const auto path = folder.Path() / "quarrex.sav";
    const std::vector<std::uint8_t> save = {
        0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x0C, 0x02, 0x00, 0x00, 0x00, 0x01, 'G',  0x05, 0x01, 0x00, 0x00, 0x00, 0x13,
        'S',  'a',  'v',  'e',  'L',  'o',  'a',  'd',  '+',  'P',  'l',  'a',  'y',  'e',  'r',
        'D',  'a',  't',  'a',  0x02, 0x00, 0x00, 0x00, 0x04, 'g',  'e',  'm',  's',  0x08, 'u',
        's',  'e',  'r',  'n',  'a',  'm',  'e',  0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x2A,
        0x00, 0x00, 0x00, 0x06, 0x03, 0x00, 0x00, 0x00, 0x05, 'Q',  'u',  'a',  'r',  'k',  0x0B};
    ASSERT_TRUE(engine::FileSystem::WriteAllBytesAtomic(path, save));

    const auto parsed = CommandLineOptions::Parse({"save", "dump", path.string()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Compared with ASSERT because an unset path would make the dereference below undefined.
    ASSERT_EQ(parsed.options->saveDumpPath, path.string());
    // The dump writes to streams passed in, so normal output and errors can be checked separately
    // along with the exit status.
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(GameApp::DumpSave(*parsed.options->saveDumpPath, out, err), 0);
    EXPECT_EQ(out.str(), "{\n  \"gems\": 42,\n  \"username\": \"Quark\"\n}\n");
    EXPECT_EQ(err.str(), "");

    // Dropping the last of the 90 bytes leaves 89, so the expected message reports offset 89, the
    // point where the input runs out. Nothing may reach the output stream, even though both
    // members come before the cut.
    const std::vector<std::uint8_t> cut(save.begin(), save.end() - 1);
    ASSERT_TRUE(engine::FileSystem::WriteAllBytesAtomic(path, cut));
    std::ostringstream cutOut;
    std::ostringstream cutErr;
    EXPECT_EQ(GameApp::DumpSave(path, cutOut, cutErr), 1);
    EXPECT_EQ(cutOut.str(), "");
    EXPECT_EQ(cutErr.str(), "cannot read save file " + path.string() +
                                ": stream ends without its end record at offset " +
                                std::to_string(cut.size()) + "\n");

    // A file larger than any save is refused before it is read, with the game's own limit.
    std::filesystem::resize_file(path, LocalDataManager::kMaxSaveFileBytes + 1);
    // The file is now one byte over the limit, and its own message shows that the size was the
    // reason, not the broken content.
    std::ostringstream hugeOut;
    std::ostringstream hugeErr;
    EXPECT_EQ(GameApp::DumpSave(path, hugeOut, hugeErr), 1);
    EXPECT_EQ(hugeErr.str(),
              "cannot read save file " + path.string() + ": the file is larger than any save\n");

    // This name was never created in the folder, so the failure must be reported as a missing file
    // rather than an unreadable one.
    std::ostringstream missingOut;
    std::ostringstream missingErr;
    EXPECT_EQ(GameApp::DumpSave(folder.Path() / "none.sav", missingOut, missingErr), 1);
    EXPECT_EQ(missingErr.str(),
              "cannot read save file " + (folder.Path() / "none.sav").string() + ": there is no such file\n");
}

}  // namespace
}  // namespace game
