// The save field map against the real save and load: every record member is in exactly one table, every
// owner array fits its record array, and every mapped field given a value of its own comes back after a
// save and a restart, so a field saved but not loaded, or loaded into another field, fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/Main.h"
#include "engine/DateTime.h"
#include "engine/TimeSpan.h"
#include "goals/Achievement.h"
#include "goals/Mission.h"
#include "goals/PassMission.h"
#include "online/TournamentManager.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoad.h"
#include "persistence/SavedGameFixture.h"
#include "persistence/savefieldmap.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "playfield/Stages.h"
#include "progression/Configs.h"
#include "progression/Prestige.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "services/SkillPointsStore.h"
#include "ui/Email.h"
#include "ui/Message_Class.h"

namespace game {
namespace {

using savefieldmap::Field;
using savefieldmap::ForEachTable;
using savefieldmap::Rule;

// The record's member names, found by the member's place in a record.
class MemberNames {
public:
    MemberNames() { PlayerData::VisitMembers(probe_, *this); }

    template <class T>
    void Value(std::string_view name, const T& member) {
        Add(name, member);
    }
    template <class T>
    void Array(std::string_view name, const T& member) {
        Add(name, member);
    }
    template <class T>
    void List(std::string_view name, const T& member) {
        Add(name, member);
    }
    template <class T>
    void Record(std::string_view name, const T& member) {
        Add(name, member);
    }

    template <class Stored>
    std::string_view Of(Stored PlayerData::*member) const {
        return names_.at(&(probe_.*member));
    }
    std::vector<std::string_view> All() const { return order_; }

private:
    template <class T>
    void Add(std::string_view name, const T& member) {
        names_.emplace(&member, name);
        order_.push_back(name);
    }

    PlayerData probe_;
    std::map<const void*, std::string_view> names_;
    std::vector<std::string_view> order_;
};

// Calls visit(field, owner) for every entry of every table, in load order.
template <class Visitor>
void ForEachField(const SaveLoad& saveLoad, Visitor&& visit) {
    ForEachTable(saveLoad, [&visit](const auto& table, auto& owner) {
        std::apply([&](const auto&... field) { (visit(field, owner), ...); }, table);
    });
}

// Gives each field a value that no other field of its kind holds. The phase shifts every value, so each
// bool is true in one phase and false in the other, and no field holds what a new game gives it in both.
class DistinctValues {
public:
    explicit DistinctValues(int phase) : phase_(phase), next_(phase == 0 ? 1 : 501) {}

    void Give(int& value) { value = next_++; }
    void Give(double& value) { value = next_++ + 0.25; }
    void Give(float& value) { value = static_cast<float>(next_++) + 0.5f; }
    void Give(bool& value) { value = (next_++ + phase_) % 2 == 1; }
    void Give(engine::DateTime& value) {
        value = engine::DateTime(2023, 1, 1, 0, 0, 0, engine::DateTimeKind::Local) +
                engine::TimeSpan::FromMinutes(next_++);
    }
    void Give(std::string& value) { value = "text " + std::to_string(next_++); }
    void Give(std::optional<std::string>& value) { Give(value.emplace()); }
    template <class T, std::size_t N>
    void Give(std::array<T, N>& values) {
        for (T& value : values) {
            Give(value);
        }
    }
    void Give(std::vector<int>& values) { values = {next_++, next_++}; }
    void Give(std::vector<Mission>& missions) {
        Mission mission;
        mission.MissionNumber = next_++;
        Give(mission.Title);
        mission.RequirementValue = 100.0;
        missions = {mission};
    }
    void Give(std::vector<PassMission>& missions) {
        PassMission mission;
        mission.MissionNumber = next_++;
        mission.TranslationID = next_++;
        missions = {mission};
    }
    void Give(std::vector<Achievement>& achievements) {
        for (Achievement& achievement : achievements) {
            Give(achievement.Title);
        }
    }
    void Give(std::vector<Message_Class>& messages) {
        Message_Class message;
        Give(message.MessageTitle_Text);
        messages = {message};
    }
    void Give(std::shared_ptr<PurchasedSkills>& skills) {
        skills = std::make_shared<PurchasedSkills>();
        const std::vector<std::shared_ptr<SkillData>>& tree = Configs::GetSkillsTreeConfig().SkillsList;
        ASSERT_FALSE(tree.empty());
        skills->List = {tree[static_cast<std::size_t>(next_++) % tree.size()]};
        skills->LevelsList = {1};
    }

private:
    int phase_;
    int next_;
};

// Whether two values of a field are the same (the lists' entries by what tells them apart).
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}
bool Same(const Mission& a, const Mission& b) {
    return a.MissionNumber == b.MissionNumber && a.Title == b.Title;
}
bool Same(const PassMission& a, const PassMission& b) {
    return a.MissionNumber == b.MissionNumber && a.TranslationID == b.TranslationID;
}
bool Same(const Achievement& a, const Achievement& b) {
    return a.AchievementNumber == b.AchievementNumber && a.Title == b.Title;
}
bool Same(const Message_Class& a, const Message_Class& b) {
    return a.MessageTitle_Text == b.MessageTitle_Text;
}
template <class T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!Same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}
bool Same(const std::shared_ptr<PurchasedSkills>& a, const std::shared_ptr<PurchasedSkills>& b) {
    if (a == nullptr || b == nullptr || a->List.size() != b->List.size() || a->LevelsList != b->LevelsList) {
        return false;
    }
    for (std::size_t i = 0; i < a->List.size(); ++i) {
        if (a->List[i] == nullptr || b->List[i] == nullptr || a->List[i]->Name != b->List[i]->Name) {
            return false;
        }
    }
    return true;
}

class SaveFieldMapTest : public testsupport::SavedGameFixture {
protected:
    MemberNames names_;
};

TEST_F(SaveFieldMapTest, EveryRecordMemberAndOwnerFieldIsInExactlyOneEntry) {
    StartGame();
    std::map<std::string_view, int> mapped;
    std::map<const void*, std::string_view> ownerFields;
    ForEachField(Manager(), [&](const auto& field, const auto& owner) {
        ++mapped[names_.Of(field.record)];
        const auto [other, fresh] = ownerFields.emplace(&(owner.*field.owner), names_.Of(field.record));
        EXPECT_TRUE(fresh) << names_.Of(field.record) << " and " << other->second << " share an owner field";
    });

    // The two members the save writes itself: its version and a count it always stores as 0.
    const std::vector<std::string_view> writtenBySave{"versionNumber", "prestigeRewardsUnlocked"};
    for (std::string_view name : names_.All()) {
        const bool bySave =
            std::find(writtenBySave.begin(), writtenBySave.end(), name) != writtenBySave.end();
        EXPECT_EQ(mapped[name], bySave ? 0 : 1) << name;
    }
    EXPECT_EQ(names_.All().size(), static_cast<std::size_t>(PlayerData::kMemberCount));
}

TEST_F(SaveFieldMapTest, EveryOwnerArrayFitsItsRecordArray) {
    StartGame();
    const PlayerData fresh;
    ForEachField(Manager(), [&](const auto& field, const auto& owner) {
        using Value = std::remove_cvref_t<decltype(owner.*field.owner)>;
        if constexpr (savefieldmap::kIsArray<Value>) {
            const auto& stored = fresh.*field.record;
            if (stored) {
                EXPECT_GE(stored->size(), (owner.*field.owner).size()) << names_.Of(field.record);
            }
        }
    });
}

class SaveFieldRoundTripTest : public SaveFieldMapTest, public ::testing::WithParamInterface<int> {};

TEST_P(SaveFieldRoundTripTest, EveryMappedFieldComesBackAfterASaveAndARestart) {
    StartGame();
    DistinctValues values(GetParam());
    ForEachField(Manager(), [&](const auto& field, auto& owner) { values.Give(owner.*field.owner); });

    // Values a game can hold where the load checks a range or the start-up derives a field from others;
    // the counters the load folds into others at 0 (a save of this version only ever holds 0 there).
    const int phase = GetParam();
    Main& main = GetMain();
    SaveLoad& manager = Manager();
    main.currentLevel = 250.0 + phase;
    main.prestigeCurrency = 0;
    main.skillPoints = 0;
    main.oldDate = Game().Clock().Now();
    main.ballFirstTimeUnlockBool.fill(false);
    main.ballFirstTimeUnlockBool[0] = true;
    main.ballFirstTimeUnlockBool[3 + phase] = true;
    main.bestBallUnlockedEver = 3 + phase;
    main.highestWorldValue = 1e9 + phase;
    main.ProportionalBallBadgesCheck = true;
    main.levelsPerSecCounter = 1 + phase;
    for (std::size_t kind = 0; kind < main.ballTypeCount.size(); ++kind) {
        main.ballTypeCount[kind] = static_cast<int>(kind + phase) % 3;
    }
    // Card states a game holds: above level 6 only with a mastery level, fewer copies than the level
    // needs, and the copies bought counted from them.
    for (std::size_t card = 0; card < Cards::kCardCount; ++card) {
        const int level = static_cast<int>((card + phase) % Cards::kLevelColumns);
        const int mastery = static_cast<int>((card + phase + 1) % Cards::kMasteryColumns);
        manager.cards->cardLevel[card] = level;
        manager.cards->cardMasteryLevel[card] = level > 6 && mastery == 0 ? 1 : mastery;
        manager.cards->cardCount[card] = level == 0 ? 0 : static_cast<int>(card % 3);
    }
    manager.cards->CalculateCardsBought();
    for (std::size_t slot = 0; slot < Cards::kSlotCount; ++slot) {
        manager.cards->slotCardInt[slot] = static_cast<int>((slot + phase) % Cards::kCardCount);
    }
    manager.cards->slotsUnlocked = 4 + phase;
    manager.cards->ballSpecializationInt = 2 + phase;  // an unlocked kind (below)
    for (std::size_t i = 0; i < manager.perks->perksAvailableInt.size(); ++i) {
        manager.perks->perksAvailableInt[i] = static_cast<int>((i + phase) % Perks::kPerkCount);
    }
    BallData& balls = *manager.ballData;
    balls.ballUnlocked.fill(false);
    balls.ballUnlocked[0] = true;
    balls.ballUnlocked[2 + phase] = true;
    balls.ballTypesUnlocked = 2;
    balls.ballCurrentlyAvailableInt1 = 5 + phase;
    balls.ballCurrentlyAvailableInt2 = 7 + phase;
    for (std::size_t kind = 0; kind < balls.ballSlotPicked.size(); ++kind) {
        balls.ballSlotPicked[kind] = static_cast<int>((kind + phase) % BallData::kUnlockSlots);
    }
    manager.stages->stageSelectInt = 7 + phase;
    manager.stages->stagesSkippedThisWorld = 0.0f;
    manager.stages->stagesSkippedTotal = 0.0f;
    manager.tournamentManager->leagueID = 1 + phase;
    // The start keeps the ranks only of a tournament still played or ended within the claim window; one
    // still played drops its last rank.
    manager.tournamentManager->tournamentPlay = false;
    manager.tournamentManager->tournamentEndTime = Game().Clock().UtcNow() - engine::TimeSpan::FromHours(1.0);
    // An owned badge's level lies between 1 and its most, a badge not owned has none.
    Prestige& prestige = *manager.prestige;
    for (std::size_t badge = 0; badge < Prestige::kBadgeCount; ++badge) {
        prestige.prestigeRewardLevel[badge] =
            prestige.prestigeRewardUnlockedBool[badge]
                ? 1 + static_cast<int>(badge + phase) % prestige.prestigeRewardMaxLevel[badge]
                : 0;
    }
    if (SelectBallsSkin* skins = main.selectBallsSkin) {
        for (int kind = 0; kind < static_cast<int>(SelectBallsSkin::kKinds); ++kind) {
            skins->GetBallSkinsUnlocked(kind)[0] = true;
            const std::size_t pictures = skins->GetBallSkins(kind).size();
            skins->BallsSelectedSkin[static_cast<std::size_t>(kind)] =
                static_cast<int>((static_cast<std::size_t>(kind) + phase) % pictures);
        }
        for (std::size_t slot = SelectBallsSkin::kKinds; slot < skins->BallsSelectedSkin.size(); ++slot) {
            skins->BallsSelectedSkin[slot] = static_cast<int>((slot + phase) % SelectBallsSkin::kSkinFlags);
        }
    }
    manager.tickets->ActiveDuration[3] = 20.5f + static_cast<float>(phase);
    // Power Hungry runs while it has minutes left; with ad removal the ad cash boost runs for good.
    manager.boosts->boostActive[1] = manager.boosts->PowerHungryCooldown > 1;
    manager.boosts->boostActive[0] = manager.boosts->boostActive[0] || main.disableAdsUnlockedBool;
    // The start-up puts the release news first unless it is there already, which clears the viewed flags.
    main.email->AddEmailsList();
    main.email->SettingsViewed = phase == 0;
    main.email->EmailsViewed = phase == 1;
    main.email->NewsAbaViewed = phase == 0;
    // The store writes DateCorrected as false; the load never reads it back.
    SkillPointsStore::Instance()->DateCorrected = false;
    std::vector<std::any> given;
    ForEachField(Manager(),
                 [&](const auto& field, const auto& owner) { given.emplace_back(owner.*field.owner); });
    Manager().timeSinceLastSave = 0.0f;
    Manager().Save(false);
    ASSERT_FALSE(Manager().LastSaveFailed());
    // Two fields every start derives afresh: the saved record holds what the game had.
    const std::unique_ptr<PlayerData> saved =
        Manager().ReadData(FileBytes(LocalDataManager::NORMAL_SAVE_LOCATION));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->cashPerSecReal, main.cashPerSecReal);
    EXPECT_EQ(saved->megaCashBallActiveBool, main.megaCashBallActiveBool);
    const std::vector<std::string_view> derivedAtStart{"cashPerSecReal", "megaCashBallActiveBool"};

    Restart();
    std::size_t index = 0;
    ForEachField(Manager(), [&](const auto& field, const auto& owner) {
        using Value = std::remove_cvref_t<decltype(owner.*field.owner)>;
        ASSERT_LT(index, given.size());
        const std::string_view name = names_.Of(field.record);
        if (std::find(derivedAtStart.begin(), derivedAtStart.end(), name) != derivedAtStart.end()) {
            ++index;
            return;
        }
        EXPECT_TRUE(Same(std::any_cast<const Value&>(given[index]), owner.*field.owner))
            << name << " did not come back";
        ++index;
    });
    EXPECT_EQ(index, given.size());
}

INSTANTIATE_TEST_SUITE_P(Phases, SaveFieldRoundTripTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace game
