// The save record's encode and decode at the size of a late game: every array filled, the whole skill tree
// purchased (the shipped tree definition), twenty weekly missions, the achievements, the season pass's
// mission lists and a few inbox messages. Encode is the record to bytes (graph and writer); decode is the
// bytes to a record (reader and binding). Figures in microseconds per call, with the stream's size.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/DateTime.h"
#include "goals/Achievement.h"
#include "goals/Mission.h"
#include "goals/PassMission.h"
#include "persistence/NrbfReader.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataCodec.h"
#include "progression/Configs.h"
#include "progression/PurchasedSkills.h"
#include "ui/Message_Class.h"

namespace {

constexpr int kMissions = 20;
constexpr int kAchievements = 10;
constexpr int kPassMissions = 30;
constexpr int kPassTiers = 20;
constexpr int kMessages = 4;

// Sets every plain member to a value of its own and fills every array: the constructor's arrays keep their
// size, the others get the pass's tier count.
class LateGameFiller {
public:
    // One counter runs through all the overloads, so successive numbers differ: a first int gets
    // 1, and a double after it gets 2.0e12. Bools follow the counter's parity, so their values
    // shift when a member is added before them.
    void Value(std::string_view, int& value) { value = ++seed_; }
    void Value(std::string_view, float& value) { value = static_cast<float>(++seed_) * 0.5f; }
    void Value(std::string_view, double& value) { value = static_cast<double>(++seed_) * 1.0e12; }
    void Value(std::string_view, bool& value) { value = (++seed_ % 2) == 0; }
    void Value(std::string_view, engine::DateTime& value) {
        value = engine::DateTime(2024, 5, 1, 10, 0, 0, engine::DateTimeKind::Local).AddMinutes(++seed_);
    }
    void Value(std::string_view name, std::optional<std::string>& value) {
        value = std::string(name) + " value";
    }
    template <class T>
    void Array(std::string_view, std::optional<std::vector<T>>& values) {
        // An array that is already present keeps its length, even if that is zero; an absent one
        // gets 20 elements. Element runs once per array, so all elements of one array hold the
        // same value.
        const std::size_t size = values ? values->size() : kPassTiers;
        values = std::vector<T>(size, Element<T>());
    }
    // Lists and nested records are left untouched here; LateGameRecord fills them by hand after
    // the visit.
    template <class T>
    void List(std::string_view, T&) {}
    template <class T>
    void Record(std::string_view, T&) {}

private:
    // Types other than DateTime and bool must be convertible from int by static_cast.
    template <class T>
    T Element() {
        if constexpr (std::is_same_v<T, engine::DateTime>) {
            return engine::DateTime(2024, 5, 1, engine::DateTimeKind::Local).AddHours(++seed_);
        } else if constexpr (std::is_same_v<T, bool>) {
            return true;
        } else {
            return static_cast<T>(++seed_);
        }
    }

    int seed_ = 0;
};

// Builds the record in two passes: the filler sets the plain members and arrays, then the code
// below fills the skills, missions, achievements and messages. The optional lists are emplaced
// first, because pushing into an empty optional is undefined.
game::PlayerData LateGameRecord() {
    game::PlayerData record;
    LateGameFiller filler;
    game::PlayerData::VisitMembers(record, filler);

    record.purchasedSkills = std::make_shared<game::PurchasedSkills>();
    for (const std::shared_ptr<game::SkillData>& skill : game::Configs::GetSkillsTreeConfig().SkillsList) {
        record.purchasedSkills->List.push_back(skill);
        // LevelsList runs parallel to List, one level for each skill at the same index. A skill
        // with a maximum of 5 is stored as 4.
        record.purchasedSkills->LevelsList.push_back(skill->GetMaxLevel() - 1);
    }
    record.MissionsInPanel.emplace();
    record.ReceivedMissions.emplace();
    for (int i = 0; i < kMissions; ++i) {
        // Both lists carry the same numbers, 1 to 20. The two amounts grow with i and are zero for
        // the first mission, and the flag is true for the first five.
        record.MissionsInPanel->push_back(
            {i + 1, "Break " + std::to_string(i) + " bricks", 1e6 * i, 5e5 * i, i < 5});
        record.ReceivedMissions->push_back(i + 1);
    }
    record.AchievementsList.emplace();
    for (int i = 0; i < kAchievements; ++i) {
        game::Achievement achievement;
        achievement.AchievementNumber = i;
        achievement.CurrentLevel = i % 10;
        achievement.Unlocked = true;
        achievement.Title = "Achievement " + std::to_string(i);
        achievement.Description = "Reach {0}";
        // Achievement i has its first i levels complete, in step with CurrentLevel. For i = 3,
        // levels 0 to 2 have progress 1000, 2000 and 3000, equal to their values, and the later
        // levels have none.
        for (std::size_t level = 0; level < game::Achievement::kLevels; ++level) {
            achievement.Complete[level] = level < static_cast<std::size_t>(i);
            achievement.Value[level] = 1e3 * static_cast<double>(level + 1);
            achievement.Progress[level] = achievement.Complete[level] ? achievement.Value[level] : 0.0;
        }
        record.AchievementsList->push_back(achievement);
    }
    record.TotalMissionsOfThisPass.emplace();
    record.MissionsUnlocked.emplace();
    // Every third mission goes to MissionsUnlocked, so 10 land there and 20 in
    // TotalMissionsOfThisPass. Each has its first step reached and claimed, the second at 42 of
    // 100 and the third at 0.
    for (int i = 0; i < kPassMissions; ++i) {
        game::PassMission mission;
        mission.MissionNumber = i;
        mission.TranslationID = 7000 + i;
        mission.Value = {10.0, 100.0, 1000.0};
        mission.Progress = {10.0, 42.0, 0.0};
        mission.RewardClaimed = {true, false, false};
        (i % 3 == 0 ? record.MissionsUnlocked : record.TotalMissionsOfThisPass)->push_back(mission);
    }
    record.MailList_MessageClass.emplace();
    record.NewsList_MessageClass.emplace();
    // The same message goes into both lists. Messages 0 and 1 are unread, 2 and 3 read.
    for (int i = 0; i < kMessages; ++i) {
        game::Message_Class message;
        message.MessageTitle_Text = "Update 1." + std::to_string(i);
        message.BugsFixed_Text = "Fixed the shield bricks' hit points on stage 12.";
        message.NewTools_Text = "A new ticket.";
        message.CardName_Text = "Card";
        message.ReleaseData_Text = "2024-05-01";
        message.NewCardIndex = i;
        message.MessageRead = i > 1;
        record.MailList_MessageClass->push_back(message);
        record.NewsList_MessageClass->push_back(message);
    }
    return record;
}

// The record is built once outside the loop. Each pass allocates and frees its own stream, so that
// cost is part of the figure; DoNotOptimize keeps the encoding from being dropped as unused.
void BM_EncodeSave(benchmark::State& state) {
    const game::PlayerData record = LateGameRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> stream = game::PlayerDataCodec::Encode(record);
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMicrosecond);

void BM_DecodeSave(benchmark::State& state) {
    // Encoded once before timing, so the loop measures only the reader, the binding and the
    // release of what they built.
    const std::vector<std::uint8_t> stream = game::PlayerDataCodec::Encode(LateGameRecord());
    for (auto _ : state) {
        game::NrbfReadResult read = game::NrbfReader::Read(stream);
        std::string error;
        // Binding runs only if the reader produced a graph; otherwise the record is null and the
        // failure branch below takes over.
        std::unique_ptr<game::PlayerData> record =
            read.graph ? game::PlayerDataCodec::FromGraph(*read.graph, error) : nullptr;
        if (!record) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            // The message joins the reader's and the binding's error texts.
            state.SkipWithError(("the late-game stream did not decode: " + read.error + error).c_str());
            break;
        }
        benchmark::DoNotOptimize(record.get());
    }
    state.counters["bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(BM_DecodeSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
