/*
 * Feeds byte vectors to SaveLoad::ReadData and checks both the record it returns and the lines it
 * logs. Good input is a small record encoded by PlayerDataCodec; the rest is empty input, a
 * well-formed graph whose root has another class name, or bytes that are cut short or are no
 * stream at all. Those failures give null plus an info line that starts with the error prefix and
 * goes on with a reason, while empty input gives null and no such line. The log capture gathers
 * lines across reads, so a test that reads repeatedly clears it before each one.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LogCapture.h"
#include "goals/Mission.h"
#include "persistence/NrbfGraph.h"
#include "persistence/NrbfWriter.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "persistence/SaveLoad.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::LogLine;

constexpr std::string_view kReading = "Reading save data";
constexpr std::string_view kError = "Error reading save data. ";

// A small record with a few values of its own and one of each kind of object.
PlayerData SmallRecord() {
    // Starting from the codec's all-null record keeps the input down to the fields set below.
    PlayerData record = PlayerDataCodec::AllNullRecord();
    record.cardLevel = std::vector<int>{1, 2, 3};
    record.MissionsInPanel = std::vector<Mission>{{4, "Tap 40 bricks", 40.0, 12.0, false}};
    record.cash = 1234.5;
    record.gems = 77;
    record.versionNumber = SaveLoad::VERSION_NUMBER;
    record.username = "Player";
    return record;
}

// Decoding needs no scene: the save manager is used on its own.
class SaveLoadReadDataTest : public ::testing::Test {
protected:
    SaveLoad saveLoad;
    engine::LogCapture log;
};

TEST_F(SaveLoadReadDataTest, DecodesAStreamAndLogsOnlyTheReading) {
    const std::vector<std::uint8_t> bytes = PlayerDataCodec::Encode(SmallRecord());

    const std::unique_ptr<PlayerData> record = saveLoad.ReadData(bytes);

    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->cash, 1234.5);
    EXPECT_EQ(record->gems, 77);
    EXPECT_EQ(record->username, "Player");
    EXPECT_EQ(record->cardLevel, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(record->MissionsInPanel.has_value());
    EXPECT_EQ(record->MissionsInPanel->size(), 1u);
    // The whole list is compared, so one extra captured line fails the test.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Info, std::string(kReading)}}));
}

TEST_F(SaveLoadReadDataTest, EmptyBytesGiveNullWithoutAnError) {
    EXPECT_EQ(saveLoad.ReadData({}), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Info, std::string(kReading)}}));
}

TEST_F(SaveLoadReadDataTest, RootOfAnotherClassGivesNullAndTheReason) {
    NrbfGraph graph;
    NrbfClassObject settings;
    settings.className = "SaveLoad+Settings";
    settings.libraryName = PlayerDataCodec::kLibraryName;
    // Carries a member name that PlayerData also has, so the class name has to give the mismatch
    // away.
    settings.members.push_back(
        {"cash", NrbfMemberType::Primitive(NrbfPrimitiveType::Double), NrbfPrimitive::Double(3.0)});
    graph.root = graph.Add(NrbfObject{std::move(settings)});

    EXPECT_EQ(saveLoad.ReadData(NrbfWriter::Write(graph)), nullptr);
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Info, std::string(kReading)},
                  {LogLevel::Info,
                   std::string(kError) + "the root object is SaveLoad+Settings, not SaveLoad+PlayerData"}}));
}

// Every cut of a valid stream, and bytes that are not a stream at all, give null and one error line with
// a reason.
TEST_F(SaveLoadReadDataTest, DamagedStreamsGiveNullAndTheReason) {
    const std::vector<std::uint8_t> bytes = PlayerDataCodec::Encode(SmallRecord());
    std::vector<std::vector<std::uint8_t>> damaged;
    // Starts at 1 because empty input has its own outcome without an error line, and stops one
    // short of the full stream, which would decode. A stream of 5 bytes would give cuts of 1, 2, 3
    // and 4.
    for (std::size_t length = 1; length < bytes.size(); ++length) {
        damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    }
    damaged.push_back({'{', '"', 'c', 'a', 's', 'h', '"', ':', '1', '}'});

    for (const std::vector<std::uint8_t>& input : damaged) {
        log.Clear();
        EXPECT_EQ(saveLoad.ReadData(input), nullptr) << input.size() << " bytes";
        const std::vector<LogLine> lines = log.Lines();
        // A fatal check, as the lines below index both entries.
        ASSERT_EQ(lines.size(), 2u) << input.size() << " bytes";
        EXPECT_EQ(lines[0], (LogLine{LogLevel::Info, std::string(kReading)}));
        EXPECT_EQ(lines[1].level, LogLevel::Info);
        EXPECT_TRUE(lines[1].text.starts_with(kError)) << lines[1].text;
        // Strictly longer than the prefix, so some reason must follow it.
        EXPECT_GT(lines[1].text.size(), kError.size()) << input.size() << " bytes";
    }
}

}  // namespace
}  // namespace game
