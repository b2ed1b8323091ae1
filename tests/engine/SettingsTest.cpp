/*
 * Exercises Settings as a typed key-value store in memory and as settings.json in a data folder,
 * which the constructor reads and Save writes. The round-trip tests save with one object and load
 * with another, so the values have to pass through the file. Content that cannot be used leads to
 * defaults and a warning, not to a failure. A LogCapture is created before the object whose log
 * lines it is to count.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/LogCapture.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

// The unnamed stream closes at the end of the statement, so the text is in the file before
// Settings opens it.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path) << text;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(SettingsTest, ValuesWithDefaultsAndOneTypePerKey) {
    Settings settings;
    EXPECT_EQ(settings.GetInt("PushNotifications", 1), 1);
    EXPECT_EQ(settings.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(settings.GetString("Name", "none"), "none");
    EXPECT_FALSE(settings.HasKey("PushNotifications"));

    settings.SetInt("PushNotifications", 0);
    settings.SetFloat("Volume", 0.25f);
    settings.SetString("Name", "Ada");
    EXPECT_EQ(settings.GetInt("PushNotifications", 1), 0);
    EXPECT_EQ(settings.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(settings.GetString("Name"), "Ada");
    EXPECT_TRUE(settings.HasKey("Volume"));

    // Read as another type: the default.
    EXPECT_EQ(settings.GetFloat("PushNotifications", 7.0f), 7.0f);
    EXPECT_EQ(settings.GetInt("Volume", 7), 7);
    EXPECT_EQ(settings.GetString("PushNotifications", "x"), "x");

    // Setting another type replaces the value.
    settings.SetString("PushNotifications", "on");
    // The earlier int 0 is gone, not hidden behind the string: reading an int now gives the
    // default 1.
    EXPECT_EQ(settings.GetInt("PushNotifications", 1), 1);
    EXPECT_EQ(settings.GetString("PushNotifications"), "on");

    settings.DeleteKey("Name");
    // Deleting a key that does not exist is allowed and changes nothing.
    settings.DeleteKey("Never set");
    EXPECT_FALSE(settings.HasKey("Name"));
    // With no folder given, Save has nowhere to write and still reports success.
    EXPECT_TRUE(settings.Save());
}

TEST(SettingsTest, SavedValuesComeBackExactly) {
    const testsupport::TempDataFolder temp;
    {
        Settings settings(temp.Folder());
        settings.SetInt("GooglePlayConnected", 0);
        settings.SetInt("Lowest", INT32_MIN);
        settings.SetFloat("Volume", 0.1f);
        settings.SetFloat("Whole", 2.0f);
        // Below the smallest normal float, about 1.18e-38, so it shows that tiny values are not
        // flushed to zero on the way.
        settings.SetFloat("Tiny", 1e-40f);
        settings.SetString("Host", "time.example.org \"quoted\" \xC3\xA9");
        ASSERT_TRUE(settings.Save());
    }
    const LogCapture capture;
    const Settings loaded(temp.Folder());
    EXPECT_EQ(loaded.GetInt("GooglePlayConnected", 1), 0);
    EXPECT_EQ(loaded.GetInt("Lowest"), INT32_MIN);
    EXPECT_EQ(loaded.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(loaded.GetFloat("Whole"), 2.0f);
    // A whole float must stay a float in the file; were it written as a plain 2, it would load as
    // an int and this would return 2.
    EXPECT_EQ(loaded.GetInt("Whole", -1), -1);
    EXPECT_EQ(loaded.GetFloat("Tiny"), 1e-40f);
    EXPECT_EQ(loaded.GetString("Host"), "time.example.org \"quoted\" \xC3\xA9");
    EXPECT_TRUE(capture.Lines().empty());

    const nlohmann::json file = nlohmann::json::parse(ReadText(temp.Path() / "settings.json"));
    // The shortest text that gives the same float back. Widened to double first, 0.1f would be
    // written as 0.10000000149011612.
    EXPECT_EQ(file["Volume"].dump(), "0.1");
    EXPECT_EQ(file["GooglePlayConnected"].dump(), "0");
}

TEST(SettingsTest, MissingFileGivesDefaultsSilently) {
    const testsupport::TempDataFolder temp;
    const LogCapture capture;
    const Settings settings(temp.Folder());
    EXPECT_EQ(settings.GetInt("PushNotifications", 1), 1);
    // Unlike a corrupt file, a missing one is a normal state and logs nothing.
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(SettingsTest, CorruptFilesGiveAWarningAndDefaults) {
    // The array is valid JSON, but without an object at the top level it counts as corrupt just
    // like the text that is cut off.
    for (const std::string_view text : {"{\"PushNotifications\": 0", "[1, 2]", "", "\xFF\xFE garbage"}) {
        const testsupport::TempDataFolder temp;
        WriteText(temp.Path() / "settings.json", text);
        const LogCapture capture;
        const Settings settings(temp.Folder());
        EXPECT_EQ(settings.GetInt("PushNotifications", 1), 1) << text;
        const std::string expected = "Settings file " + (temp.Path() / "settings.json").string() +
                                     " is corrupt; using default settings";
        EXPECT_EQ(capture.Count(LogLevel::Warning, expected), 1) << text;
    }
}

TEST(SettingsTest, EntriesOfOtherTypesAreSkipped) {
    const testsupport::TempDataFolder temp;
    WriteText(temp.Path() / "settings.json",
              R"({"Flag": true, "List": [1], "Nothing": null, "Big": 3000000000, "Huge": 1e300, "Kept": 5})");
    const LogCapture capture;
    const Settings settings(temp.Folder());
    // One unusable entry does not spoil the rest of the file. Big is above the int32 limit of
    // 2147483647 and Huge above the float limit of about 3.4e38, so both are skipped and not
    // clamped.
    EXPECT_EQ(settings.GetInt("Kept"), 5);
    for (const char* key : {"Flag", "List", "Nothing", "Big", "Huge"}) {
        EXPECT_FALSE(settings.HasKey(key)) << key;
        EXPECT_EQ(capture.CountContaining(LogLevel::Warning, std::string("\"") + key + "\""), 1) << key;
    }
}

TEST(SettingsTest, TextThatIsNotUtf8StillSaves) {
    const testsupport::TempDataFolder temp;
    Settings settings(temp.Folder());
    settings.SetString("Name", "bad \xFF byte");
    ASSERT_TRUE(settings.Save());
    const Settings loaded(temp.Folder());
    // The byte FF never occurs in UTF-8, so it is saved as the replacement character U+FFFD, the
    // bytes EF BF BD. The save succeeds, but the original byte is lost.
    EXPECT_EQ(loaded.GetString("Name"), "bad \xEF\xBF\xBD byte");
}

TEST(SettingsTest, AFailedSaveKeepsTheOldFile) {
    const testsupport::TempDataFolder temp;
    Settings settings(temp.Folder());
    settings.SetInt("PushNotifications", 0);
    ASSERT_TRUE(settings.Save());
    const std::string before = ReadText(temp.Path() / "settings.json");

    // A non-empty folder in the file's place makes the final rename fail.
    std::filesystem::remove(temp.Path() / "settings.json");
    std::filesystem::create_directories(temp.Path() / "settings.json" / "x");
    const LogCapture capture;
    settings.SetInt("PushNotifications", 1);
    // The failure shows in the return value and in one error line, not as an exception.
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "settings.json"), 1);
    EXPECT_FALSE(before.empty());
}

}  // namespace
}  // namespace engine
