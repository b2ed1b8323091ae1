// SaveLoad: the load chain and the hand-back of a decoded record to its owners: the save field map's
// tables walked in load order, with the migrations of older writers' versions and the special cases
// written by hand between the walks. A save file the chain cannot use is kept aside before anything can
// replace it; a record that lacks members its version always stores gives way to the next copy. A record is
// checked whole on a copy before any owner sees a value of it: values that index arrays or drive loops are
// brought into range there, each with a warning.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TimeSpan.h"
#include "goals/Achievements.h"
#include "goals/Challenge.h"
#include "goals/DailyGift.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/BackendMisc.h"
#include "online/TournamentManager.h"
#include "persistence/LocalDataManager.h"
#include "persistence/NrbfGraph.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveLoad.h"
#include "persistence/savefieldmap.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "playfield/Stages.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillsManager.h"
#include "services/Ads.h"
#include "services/Notifications.h"
#include "services/SkillPointsStore.h"
#include "ui/Email.h"
#include "ui/InGameNotifications.h"
#include "ui/Music.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// The version gates and the hand-back rules are the save field map's.
using namespace savefieldmap;

// The members that not every writer stored, with the first writer version that stores each; every other
// member is in the saves of every version.
struct MemberSince {
    // Compared as text with the names PlayerData::VisitMembers passes on, so the spelling must
    // match exactly, odd ones such as "LastLoguin" included.
    std::string_view member;
    int version;
};
// A member without a row here is demanded of every record, whatever its version. A member newly
// added to PlayerData therefore needs a row with the version that first stores it; without one,
// each save written before it would count as damaged and give way to the next copy in the chain.
constexpr auto kLaterMembers = std::to_array<MemberSince>({
    {"skillPoints", kSkillsVersion},
    {"SkillPointsDouble", kSkillsVersion},
    {"cashEarnedFromInterestThisWorld", kInterestVersion},
    {"cashEarnedFromInterestTotal", kInterestVersion},
    {"levelsPerSecArray", kLevelsPerSecArrayVersion},
    {"ballPrestigeInt", kBallPrestigeVersion},
    {"cardMasteryLevel", kCardMasteryVersion},
    {"buyMultiplier", kBuyMultiplierVersion},
    {"uiAnimationActive", kEffectSwitchesVersion},
    {"particleEffectsActive", kEffectSwitchesVersion},
    {"trailEffectsActive", kEffectSwitchesVersion},
    {"splashVisualsActive", kEffectSwitchesVersion},
    {"BrickHitAnimationActive", kEffectSwitchesVersion},
    {"SkillsEffectsActive", kEffectSwitchesVersion},
    {"cameraCutOut", kEffectSwitchesVersion},
    {"LightningChainEffectsActive", kEffectSwitchesVersion},
    {"EnrageLevelEffectActive", kEffectSwitchesVersion},
    {"ScatterBallLimit", kEffectSwitchesVersion},
    {"ShowWarningDisableEffects", kEffectSwitchesVersion},
    {"deviceIdentifier", kDeviceIdentifierVersion},
    {"purchasedSkills", kSkillsVersion},
    {"MissionsCompleteThisWeek", kMissionsVersion},
    {"SkillpointsRewardsColected", kMissionsVersion},
    {"LastLoguin", kMissionsVersion},
    {"MissionsInPanel", kMissionsVersion},
    {"NextResetDate", kMissionsVersion},
    {"TimeMissionsOfWeek", kMissionsVersion},
    {"UnlockMissionsOfWeek", kMissionsVersion},
    {"ReceivedMissions", kMissionsVersion},
    {"GemsEarnedFromMissions", kMissionsVersion},
    {"SkillpointsEarnedFromMissions", kMissionsVersion},
    {"AchievementsList", kAchievementsVersion},
    {"GemsEarnedFromAchievements", kAchievementsVersion},
    {"BallsSelectedSkin", kSkinsVersion},
    {"BasicBallSkillsUnlocked", kSkinsVersion},
    {"SplashBallSkillsUnlocked", kSkinsVersion},
    {"SniperBallSkillsUnlocked", kSkinsVersion},
    {"PoisonBallSkillsUnlocked", kSkinsVersion},
    {"DemoBallSkillsUnlocked", kSkinsVersion},
    {"ScatterBallSkillsUnlocked", kSkinsVersion},
    {"CashBallSkillsUnlocked", kSkinsVersion},
    {"PierceBallSkillsUnlocked", kSkinsVersion},
    {"SwordBallSkillsUnlocked", kSkinsVersion},
    {"FireBallSkillsUnlocked", kSkinsVersion},
    {"LightningBallSkillsUnlocked", kSkinsVersion},
    {"ProportionalBallSkillsUnlocked", kSkinsVersion},
    {"QuantityValue", kTicketsVersion},
    {"ActiveDuration", kTicketsVersion},
    {"TicketsPanelUnlock", kTicketsVersion},
});

// The record's skin flags, one array per ball kind in kind order.
constexpr std::array<std::optional<std::vector<bool>> PlayerData::*, SelectBallsSkin::kKinds>
    kSkinFlagMembers{&PlayerData::BasicBallSkillsUnlocked,     &PlayerData::SplashBallSkillsUnlocked,
                     &PlayerData::SniperBallSkillsUnlocked,    &PlayerData::PoisonBallSkillsUnlocked,
                     &PlayerData::DemoBallSkillsUnlocked,      &PlayerData::ScatterBallSkillsUnlocked,
                     &PlayerData::CashBallSkillsUnlocked,      &PlayerData::PierceBallSkillsUnlocked,
                     &PlayerData::SwordBallSkillsUnlocked,     &PlayerData::FireBallSkillsUnlocked,
                     &PlayerData::LightningBallSkillsUnlocked, &PlayerData::ProportionalBallSkillsUnlocked};

// The badge slots the averaged badge migration writes.
constexpr std::size_t kAveragedBadgeNine = 9;
constexpr std::size_t kAveragedBadgeTen = 10;
// A record older than the repair of the last rewarded ad's date gets this long ago instead.
constexpr double kLastAdActuallyWatchedHoursAgo = 22.0;
// Leagues: Copper, Silver, Gold, Platinum.
constexpr int kLeagueCount = 4;
// Stage-time slots of the levels-per-second average.
constexpr int kStageTimeSlots = 3;
// The power map's lowest level and a ball kind's lowest power level.
constexpr double kMinPowerMapLevel = 2.0;
constexpr double kMinBallsPowerLevel = 1.0;

// The no-shields ticket's entry of ActiveDuration: older writers stored its time left in seconds, which
// shows as more than a ticket's 30 minutes.
constexpr std::size_t kNoShieldsTicket = 3;
// A stored time left of exactly 30 still counts as minutes; only a larger one is taken for
// seconds.
constexpr float kTicketMinutes = 30.0f;
constexpr float kSecondsPerMinute = 60.0f;

// How many lacking members the warning about a damaged record names.
constexpr std::size_t kLackingMembersNamed = 8;

// The names of the record's members in stream order.
class MemberNames {
public:
    // VisitMembers calls one of these four methods for each member, by its kind. Here the kinds
    // make no difference and the values are ignored: each call only appends the name.
    template <class T>
    void Value(std::string_view name, const T&) {
        names.push_back(name);
    }
    template <class T>
    void Array(std::string_view name, const T&) {
        names.push_back(name);
    }
    template <class T>
    void List(std::string_view name, const T&) {
        names.push_back(name);
    }
    template <class T>
    void Record(std::string_view name, const T&) {
        names.push_back(name);
    }

    // Views, not copies. They are read after VisitMembers has returned, so the names it passes
    // must live longer than the visit, as string literals do.
    std::vector<std::string_view> names;
};

// Only writes the warning. The caller stores the replacement itself, and has to format the old
// value before overwriting it.
void OutOfRange(std::string_view field, const std::string& value, const std::string& replacement) {
    engine::Log::Warning("The save holds " + std::string(field) + " = " + value +
                         ", which is out of range; using " + replacement);
}

// Both bounds are inclusive. A value outside them becomes the given replacement, not the nearest
// bound: with four leagues the range is 0 to 3, and a stored leagueID of 7 becomes 0, not 3.
void CheckValue(std::string_view field, int& value, int low, int high, int replacement) {
    if (value < low || value > high) {
        OutOfRange(field, std::to_string(value), std::to_string(replacement));
        value = replacement;
    }
}

// Entries below low become low, above high become high.
void ClampEntries(std::string_view field, std::optional<std::vector<int>>& entries, int low, int high) {
    // An absent array stays absent, so the hand-back can still tell "not stored" from "stored as
    // zeros" and choose its own default.
    if (!entries) {
        return;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        int& entry = (*entries)[i];
        if (entry < low || entry > high) {
            // Unlike CheckValue, an entry moves to the bound it crossed: with the range 0 to 50,
            // -3 becomes 0 and 80 becomes 50. The other entries and the array's length stay as
            // they are.
            const int replacement = entry < low ? low : high;
            OutOfRange(std::string(field) + "[" + std::to_string(i) + "]", std::to_string(entry),
                       std::to_string(replacement));
            entry = replacement;
        }
    }
}

// Works on floats, where a range test alone is not enough; there is no upper limit besides
// infinity, because a large value may be a time in seconds that HandBack converts later.
void CheckDuration(std::optional<std::vector<float>>& entries) {
    if (!entries) {
        return;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        float& entry = (*entries)[i];
        // Written as a negated comparison because every comparison with not-a-number is false:
        // that way it is caught together with the negative values. Positive infinity passes the
        // first test and needs the second.
        if (!(entry >= 0.0f) || std::isinf(entry)) {
            OutOfRange("ActiveDuration[" + std::to_string(i) + "]", std::to_string(entry), "0");
            entry = 0.0f;
        }
    }
}

// The sizes of the arrays that a new record makes, by member name.
class ArraySizes {
public:
    // The empty methods are needed because VisitMembers calls all four kinds on whatever visitor
    // it gets; only arrays have a length to compare.
    template <class T>
    void Value(std::string_view, const T&) {}
    template <class T>
    void Array(std::string_view name, const std::optional<std::vector<T>>& entries) {
        if (entries) {
            // An array that a new record leaves absent gets no entry here, and ArrayLengthCheck
            // then has nothing to hold a stored one against.
            sizes.emplace(name, entries->size());
        }
    }
    template <class T>
    void List(std::string_view, const T&) {}
    template <class T>
    void Record(std::string_view, const T&) {}

    std::map<std::string_view, std::size_t> sizes;
};

// Warns about each stored array whose length is not the one this writer makes: only the entries both
// have are handed over, the owner keeps the rest.
class ArrayLengthCheck {
public:
    // Keeps a reference to the map, not a copy, so the map must outlive this object. In
    // CheckRecord both are locals and the map is declared first.
    explicit ArrayLengthCheck(const std::map<std::string_view, std::size_t>& expected)
        : expected_(expected) {}

    template <class T>
    void Value(std::string_view, const T&) {}
    template <class T>
    void Array(std::string_view name, const std::optional<std::vector<T>>& entries) {
        const auto size = expected_.find(name);
        // Silent when the record lacks the array or no expected size is known. It changes nothing:
        // a shorter or longer array stays as stored, and the code that hands it over has to limit
        // itself to the common entries.
        if (entries && size != expected_.end() && entries->size() != size->second) {
            engine::Log::Warning("The save's " + std::string(name) + " has " +
                                 std::to_string(entries->size()) + " entries where " +
                                 std::to_string(size->second) +
                                 " are expected; only the entries both have are used");
        }
    }
    template <class T>
    void List(std::string_view, const T&) {}
    template <class T>
    void Record(std::string_view, const T&) {}

private:
    const std::map<std::string_view, std::size_t>& expected_;
};

// Brings every value that indexes an array or drives a loop into the range the owners can take.
void CheckRecord(PlayerData& record, int ballPoolSize, bool (*repairNonFinite)(PlayerData&)) {
    // Runs first so that the range checks below see finite numbers. It comes in as a function
    // pointer because RepairNonFinite is a private member of SaveLoad, which this free function
    // cannot name.
    repairNonFinite(record);
    ArraySizes expected;
    // A default-made record serves as the pattern for the array lengths, so they need no second
    // list that could drift from PlayerData.
    const PlayerData fresh;
    PlayerData::VisitMembers(fresh, expected);
    ArrayLengthCheck lengths(expected.sizes);
    PlayerData::VisitMembers(std::as_const(record), lengths);

    // Levels start at 1, so the 0 that the repair above leaves for a level that was not finite
    // ends up as 1 here. Fractions between 1 and the cap are left alone.
    if (!(record.currentLevel >= 1.0)) {
        OutOfRange("currentLevel", std::to_string(record.currentLevel), "1");
        record.currentLevel = 1.0;
    } else if (record.currentLevel > Main::kLevelCap) {
        OutOfRange("currentLevel", std::to_string(record.currentLevel), std::to_string(Main::kLevelCap));
        record.currentLevel = Main::kLevelCap;
    }
    CheckValue("stageSelectInt", record.stageSelectInt, 0, Stages::kLayoutCount - 1, 0);
    CheckValue("ballSpecializationInt", record.ballSpecializationInt, 0,
               static_cast<int>(BallData::kKinds) - 1, 0);
    // The lowest value is 1, not 0, because the first card slot is open from the beginning.
    CheckValue("slotsUnlocked", record.slotsUnlocked, 1, static_cast<int>(Cards::kSlotCount), 1);
    // The counter picks one of the three stage-time slots, so 0 to 2 are valid; a stored 3 would
    // point past the end and restarts at 0.
    CheckValue("levelsPerSecCounter", record.levelsPerSecCounter, 0, kStageTimeSlots - 1, 0);
    CheckValue("leagueID", record.leagueID, 0, kLeagueCount - 1, 0);
    // For this and the next three counters the upper bound is the largest int, so only negative
    // values are replaced.
    CheckValue("perkTier", record.perkTier, 0, std::numeric_limits<int>::max(), 0);
    CheckValue("perkRewardsAvailable", record.perkRewardsAvailable, 0, std::numeric_limits<int>::max(), 0);
    CheckValue("dailyGiftsCollected", record.dailyGiftsCollected, 0, std::numeric_limits<int>::max(), 0);
    CheckValue("ScatterBallLimit", record.ScatterBallLimit, 0, std::numeric_limits<int>::max(), 0);

    const int anyLevel = std::numeric_limits<int>::max();
    // The number of balls of one kind is limited by the size of the ball pool, which ApplyLoad
    // takes from main->ballObject. The limit holds for each entry by itself, not for their sum.
    ClampEntries("ballTypeCount", record.ballTypeCount, 0, ballPoolSize);
    ClampEntries("ballSpeedLevel", record.ballSpeedLevel, 0, anyLevel);
    ClampEntries("ballPowerLevel", record.ballPowerLevel, 0, anyLevel);
    ClampEntries("newBallMaxLevel", record.newBallMaxLevel, 0, anyLevel);
    ClampEntries("ballPrestigeInt", record.ballPrestigeInt, 0, anyLevel);
    // The level is used as a column of the card tables, so the last valid value is one below the
    // number of columns. The mastery level follows the same rule.
    ClampEntries("cardLevel", record.cardLevel, 0, static_cast<int>(Cards::kLevelColumns) - 1);
    ClampEntries("cardMasteryLevel", record.cardMasteryLevel, 0,
                 static_cast<int>(Cards::kMasteryColumns) - 1);
    ClampEntries("cardCount", record.cardCount, 0, anyLevel);
    ClampEntries("slotCardInt", record.slotCardInt, 0, static_cast<int>(Cards::kCardCount) - 1);
    ClampEntries("perkCount", record.perkCount, 0, anyLevel);
    // The lower bound is Perks::kNoPerk instead of 0, so an entry that stands for no perk passes
    // unchanged.
    ClampEntries("perksAvailableInt", record.perksAvailableInt, Perks::kNoPerk,
                 static_cast<int>(Perks::kPerkCount) - 1);
    ClampEntries("prestigeRewardLevel", record.prestigeRewardLevel, 0, anyLevel);
    ClampEntries("resourceBadges", record.resourceBadges, 0, anyLevel);
    ClampEntries("QuantityValue", record.QuantityValue, 0, anyLevel);
    ClampEntries("BallsSelectedSkin", record.BallsSelectedSkin, 0,
                 static_cast<int>(SelectBallsSkin::kSkinFlags) - 1);
    CheckDuration(record.ActiveDuration);

    // Only a board that is too long is cut, keeping its first missions. An absent or shorter one
    // is left as stored.
    if (record.MissionsInPanel && record.MissionsInPanel->size() > Missions::kBoardSize) {
        OutOfRange("MissionsInPanel's length", std::to_string(record.MissionsInPanel->size()),
                   std::to_string(Missions::kBoardSize));
        record.MissionsInPanel->resize(Missions::kBoardSize);
    }
    if (record.purchasedSkills) {
        // The owner gets its own copy: the hand-back never changes the caller's record.
        record.purchasedSkills = std::make_shared<PurchasedSkills>(*record.purchasedSkills);
        PurchasedSkills& skills = *record.purchasedSkills;
        // The two lists belong together by position: entry i of one goes with entry i of the
        // other. With 12 skills and 10 levels both are cut to 10, since the last two skills have
        // no level to go with them.
        if (skills.List.size() != skills.LevelsList.size()) {
            const std::size_t count = std::min(skills.List.size(), skills.LevelsList.size());
            OutOfRange(
                "purchasedSkills' lengths",
                std::to_string(skills.List.size()) + " and " + std::to_string(skills.LevelsList.size()),
                std::to_string(count) + " skills");
            skills.List.resize(count);
            skills.LevelsList.resize(count);
        }
    }
}

}  // namespace

// Takes the full list of names from a walk over a new PlayerData and looks each one up in the
// decoded stream. The stream has to be asked because a decoded PlayerData shows a default where a
// member was missing. The result keeps the record's member order; an empty one means the record is
// complete.
std::vector<std::string> SaveLoad::LackingMembers(const NrbfClassObject& stored, int version) {
    MemberNames all;
    const PlayerData fresh;
    PlayerData::VisitMembers(fresh, all);
    std::vector<std::string> lacking;
    for (std::string_view name : all.names) {
        const auto later = std::find_if(kLaterMembers.begin(), kLaterMembers.end(),
                                        [name](const MemberSince& since) { return since.member == name; });
        // Members without a row in kLaterMembers are expected in every version. The others are
        // expected from their own version on, that version included: a record written at
        // kTicketsVersion must hold QuantityValue, one written a version earlier may lack it.
        const bool written = later == kLaterMembers.end() || version >= later->version;
        if (written && stored.Find(name) == nullptr) {
            lacking.emplace_back(name);
        }
    }
    return lacking;
}

// Enters the chain at the first file that exists. From there each step calls the next one when its
// own file fails, ending in LoadDamagedOrReset, so the call returns only when a record was
// applied, a new game was made or the start-up had already begun.
void SaveLoad::Load() {
    engine::Log::Info("Starting loading save file");
    // Both collect results along the chain, so leftovers of an earlier load must not reach this
    // one's notice or its last resort.
    keptDamagedFiles_.clear();
    damagedFallback_.reset();
    if (localDataManager->SaveExists()) {
        // A false result has two meanings. If the start-up had not begun, the next copy may be
        // tried; if it had, the owners already run on this record, and loading another over them
        // would start everything twice.
        if (!LoadFile(localDataManager->normalPath, localDataManager->Load()) && !startUpBegun) {
            LoadBackupSave();
        }
    } else if (localDataManager->BackupExists()) {
        engine::Log::Info("------------- BACKUP EXIST!");
        LoadBackupSave();
    } else if (localDataManager->EmergencyExists()) {
        LoadEmergencySave();
    } else {
        engine::Log::Info("------------- BACKUP NOT EXIST! RESET!");
        Reset();
    }
    // Comes last because only now is it settled which files were put aside and whether a new game
    // had to be started, which decides the wording of the notice.
    ReportDamagedFiles();
}

void SaveLoad::LoadBackupSave() {
    if (localDataManager->BackupExists()) {
        engine::Log::Info("Loading backup local save");
        // Set before the file is read, so it stays true even when the backup turns out to be
        // unusable and the chain moves on.
        loadingBackupBool = true;
        if (LoadFile(localDataManager->backupPath, localDataManager->LoadBackup()) || startUpBegun) {
            return;
        }
    } else {
        engine::Log::Info("Backup save doesn't exist");
    }
    // Reached both when there is no backup and when the backup failed before the start-up began.
    LoadEmergencySave();
}

void SaveLoad::LoadEmergencySave() {
    if (localDataManager->EmergencyExists()) {
        engine::Log::Info("Loading emergency local save");
        if (LoadFile(localDataManager->emergencyPath, localDataManager->LoadEmergency()) || startUpBegun) {
            return;
        }
    }
    LoadDamagedOrReset();
}

void SaveLoad::LoadDamagedOrReset() {
    // Provisional: it is set to true below if the damaged record cannot be applied either.
    startedNewGame_ = damagedFallback_ == nullptr;
    if (damagedFallback_) {
        // No complete save is left: the damaged record still holds more of the game than a new one.
        engine::Log::Warning("No complete save file is left; loading the damaged one");
        // Moving the pointer out empties the member, while the local one keeps the record alive
        // during ApplyLoad, which only receives a raw pointer.
        const std::shared_ptr<PlayerData> damaged = std::move(damagedFallback_);
        // If the failure came after the start-up had begun, the chain ends here without Reset,
        // which would run the initialisation a second time.
        if (ApplyLoad(damaged.get()) || startUpBegun) {
            return;
        }
        startedNewGame_ = true;
    }
    Reset();
}

// Absent or undecodable bytes leave the record null. That case is not handled separately:
// ApplyLoad refuses a null record, and the file is then put aside like any other that failed.
bool SaveLoad::LoadFile(const std::filesystem::path& path,
                        const std::optional<std::vector<std::uint8_t>>& bytes) {
    DecodedSave decoded;
    if (bytes) {
        decoded = DecodeSave(*bytes);
    }
    if (decoded.record != nullptr && !decoded.lackingMembers.empty()) {
        std::string members;
        // Keeps the warning readable: with 11 lacking members it names the first 8 and ends in
        // "and 3 more members".
        const std::size_t named = std::min(decoded.lackingMembers.size(), kLackingMembersNamed);
        for (std::size_t i = 0; i < named; ++i) {
            members += (members.empty() ? "" : ", ") + decoded.lackingMembers[i];
        }
        if (named < decoded.lackingMembers.size()) {
            members += " and " + std::to_string(decoded.lackingMembers.size() - named) + " more members";
        }
        engine::Log::Warning("The save file " + path.filename().string() + " lacks " + members +
                             ", which every save of its version holds; it is treated as damaged");
        // Must come before KeepDamagedFile, which moves the file away: the emergency copy is made
        // while the file still has its usual name.
        localDataManager->CreateEmergencyBackup();
        KeepDamagedFile(path);
        // The first damaged record wins. Since the chain runs from the normal file over the backup
        // to the emergency copy, that is the one from the earliest file in this order.
        if (!damagedFallback_) {
            damagedFallback_ = std::move(decoded.record);
        }
        return false;
    }
    if (!ApplyLoad(decoded.record.get())) {
        KeepDamagedFile(path);
        return false;
    }
    // A file whose values had to be repaired is never copied over the backup: the next save replaces it.
    if (path == localDataManager->normalPath && !decoded.repaired) {
        localDataManager->MarkNormalSaveGood();
    }
    return true;
}

void SaveLoad::KeepDamagedFile(const std::filesystem::path& path) {
    // The current device time goes into the dated name. When nothing could be kept the method ends
    // without a log line, and the notice does not mention the file.
    const std::optional<std::filesystem::path> kept =
        localDataManager->KeepDamaged(path, GetEngine().GetClock().Now());
    if (!kept) {
        return;
    }
    engine::Log::Warning("The save file " + path.filename().string() +
                         " could not be loaded; it was kept as " + kept->filename().string());
    keptDamagedFiles_.push_back(kept->filename().string());
}

void SaveLoad::ReportDamagedFiles() {
    // An empty list means nothing had to be put aside; a first start without any files therefore
    // shows no notice.
    if (keptDamagedFiles_.empty()) {
        return;
    }
    std::string names;
    for (const std::string& name : keptDamagedFiles_) {
        names += (names.empty() ? "" : ", ") + name;
    }
    const std::string notice =
        startedNewGame_
            ? "Your save could not be read. It was kept as " + names + "; a new game has started."
            : "A damaged save file was kept as " + names + "; your game was loaded from the best copy left.";
    engine::Log::Warning(notice);
    // The notice is already in the log at this point, so a scene without the notification object
    // loses only the message on screen.
    if (InGameNotifications* notifications = InGameNotifications::Instance()) {
        notifications->OpenUnlockNotification(notice);
    }
}

// Works in three stages: check a copy, hand its values to the owners, then run the initialisation
// calls. The caller needs startUpBegun beside the result, because an exception in the third stage
// also returns false although the game already runs on this record.
bool SaveLoad::ApplyLoad(const PlayerData* data) {
    engine::Log::Info("Starting reading the PlayerData");
    if (data == nullptr) {
        engine::Log::Error("Player Data was null.");
        localDataManager->CreateEmergencyBackup();
        return false;
    }
    try {
        // The checks change values, so they work on a copy and the caller's record stays as
        // decoded. The copy still shares purchasedSkills with the original until CheckRecord gives
        // it its own.
        PlayerData checked = *data;
        CheckRecord(checked, static_cast<int>(main->ballObject.size()), &SaveLoad::RepairNonFinite);
        HandBack(checked);
        engine::Log::Info("Loaded");

        // From here on the start-up sequence has run, or is running: the load chain never starts another.
        startUpBegun = true;
        // The initialisation calls follow the complete hand-back, so each owner starts from loaded
        // values, including those that belong to another owner. Keep their order when adding one.
        ballData->Initialization();
        perks->Initialization();
        prestige->PrestigeInitialization();
        boosts->Initialization();
        cards->Initialization();
        stages->Initialization();
        main->Initialization();
        uIManager->Initialization();
        uIManager->CloseAll();
        uIManager->UpdateAllBrickText();
        dailyGift->Initialization();
        challenge->Initialization();
        // Save does nothing while this is false. It is set after the last initialisation call, so
        // no half-initialised state can be written, and before AfterLoad, so the OnLoad
        // subscribers find the game ready.
        gameInitialized = true;
        AfterLoad();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("Load Error! ") + error.what());
        localDataManager->CreateEmergencyBackup();
        return false;
    }
}

// Table walks and hand-written lines alternate, and the order matters: a special case that
// corrects a field has to follow the walk that fills it, or the walk would overwrite the
// correction.
void SaveLoad::HandBack(const PlayerData& data) {
    using namespace savefieldmap;
    const int v = data.versionNumber;
    const engine::DateTime now = GetEngine().GetClock().Now();

    LoadFields(kMainRunFields, data, *main, v);
    // Records from before this version hold no interest figures, so both statistics start at zero
    // instead of keeping what the owner had.
    if (v < kInterestVersion) {
        main->cashEarnedFromInterestThisWorld = 0.0;
        main->cashEarnedFromInterestTotal = 0.0;
    }
    main->gems = std::max(data.gems, 0);
    // The whole-number currency is folded into the double and then cleared, so the same amount
    // cannot be added again later. A record with 5 here and 120 in the double gives 125.
    main->prestigeCurrency = 0;
    main->PrestigeCurrencyDouble = data.PrestigeCurrencyDouble + static_cast<double>(data.prestigeCurrency);
    LoadFields(kUIManagerFirstTimeFields, data, *uIManager, v);
    LoadFields(kMainCounterFields, data, *main, v);
    if (SkillPointsStore* store = SkillPointsStore::Instance()) {
        LoadFields(kSkillPointsStoreFields, data, *store, v);
    }
    LoadFields(kMainPurchaseFields, data, *main, v);
    LoadFields(kUIManagerOfferFields, data, *uIManager, v);
    LoadFields(kMainBallFields, data, *main, v);
    LoadFields(kCardsFields, data, *cards, v);
    LoadFields(kPrestigeFields, data, *prestige, v);

    LoadFields(kBoostsFields, data, *boosts, v);
    // Replaces the date that the walk above may just have set. The comparison includes the named
    // version itself, and the new date counts back from the time taken once at the top.
    if (v <= kLastAdActuallyWatchedFixedVersion) {
        boosts->lastAdActuallyWatchedDate = now - engine::TimeSpan::FromHours(kLastAdActuallyWatchedHoursAgo);
    }

    LoadFields(kMusicFields, data, *music, v);
    LoadFields(kSoundsFields, data, *sounds, v);
    LoadFields(kUIManagerSettingFields, data, *uIManager, v);
    LoadFields(kNotificationsFields, data, *notifications, v);
    LoadFields(kDailyGiftFields, data, *dailyGift, v);
    LoadFields(kBackendMiscFields, data, *backendMisc, v);
    LoadFields(kPerksFields, data, *perks, v);

    LoadFields(kChallengeFields, data, *challenge, v);
    if (v <= kAverageBadgeVersion && data.resourceBadges) {
        // The badge that older writers did not have takes the average of the earned ones.
        const std::size_t filled = std::min(challenge->resourceBadges.size(), data.resourceBadges->size());
        // Wide enough that adding several large badge values cannot overflow. Zeros are left out
        // of both the sum and the count: badges 4, 0, 7 and 5 give 16 / 3, and the whole-number
        // division makes the average 5.
        long long sum = 0;
        int count = 0;
        for (std::size_t i = 0; i < filled; ++i) {
            const int badge = challenge->resourceBadges[i];
            if (badge >= 1) {
                sum += badge;
            }
            if (badge > 0) {
                ++count;
            }
        }
        // Without a single earned badge there is nothing to average; the test avoids a division by
        // zero, and the slots keep what they had.
        if (count >= 1) {
            const int average = static_cast<int>(sum / count);
            // The oldest writers lacked both badges, so slots 9 and 10 get the average. Later ones
            // up to kAverageBadgeVersion had a real value in slot 9, which must survive, and only
            // slot 10 is filled.
            if (v <= kAverageBadgeNineVersion) {
                challenge->resourceBadges[kAveragedBadgeNine] = average;
            }
            challenge->resourceBadges[kAveragedBadgeTen] = average;
        }
    }

    LoadFields(kMainBadgeFields, data, *main, v);
    LoadFields(kAdsFields, data, *ads, v);
    LoadFields(kBallDataFields, data, *ballData, v);
    LoadFields(kMainGoldenFields, data, *main, v);

    LoadFields(kStagesFields, data, *stages, v);
    // Older writers counted skipped stages in floats; both counters fold into the doubles.
    stages->stagesSkippThisWorld =
        data.stagesSkippThisWorld + static_cast<double>(data.stagesSkippedThisWorld);
    stages->stagesSkippTotal = data.stagesSkippTotal + static_cast<double>(data.stagesSkippedTotal);
    // Cleared because their amounts are now in the doubles: 250 stored there and 40 in the float
    // give 290, and a float left at 40 could be counted again.
    stages->stagesSkippedThisWorld = 0.0f;
    stages->stagesSkippedTotal = 0.0f;

    LoadFields(kMainTournamentFields, data, *main, v);
    LoadFields(kTournamentManagerFields, data, *tournamentManager, v);
    LoadFields(kBackendMiscNameFields, data, *backendMisc, v);

    // A multiplier below 1 would buy nothing, so it becomes 1, as does that of a record from
    // before the setting existed.
    main->buyMultiplier = v >= kBuyMultiplierVersion && data.buyMultiplier >= 1 ? data.buyMultiplier : 1;
    LoadFields(kMainOptionFields, data, *main, v);
    // A record too old to hold an identifier takes the one kept in this device's settings. A newer
    // record that holds none gives an empty text instead.
    main->devideIdentifier =
        v >= kDeviceIdentifierVersion ? data.deviceIdentifier.value_or(std::string()) : DeviceIdentifier();

    if (v >= kSkillsVersion) {
        // The stored count stands in main only while SkillsManager loads the skills. Afterwards it
        // is cleared and added to the double, so 3 here and 10 there end up as 13 and are not
        // counted twice.
        main->skillPoints = data.skillPoints;
        SkillsManager::Instance()->Load(data.purchasedSkills);
        main->skillPoints = 0;
        main->SkillPointsDouble = data.SkillPointsDouble + static_cast<double>(data.skillPoints);
    }

    // An absent array, or one whose first two entries are both 0, gets the starting pair 0 and 1,
    // so the two bonuses differ. The length is tested before the entries are read; an array with
    // fewer than two entries goes to HandArray.
    if (!data.FriendBonusTypes || (data.FriendBonusTypes->size() >= 2 && (*data.FriendBonusTypes)[0] == 0 &&
                                   (*data.FriendBonusTypes)[1] == 0)) {
        main->FriendBonusTypes[0] = 0;
        main->FriendBonusTypes[1] = 1;
    } else {
        HandArray(data.FriendBonusTypes, main->FriendBonusTypes);
    }

    LoadFields(kMissionsFields, data, *missions, v);
    if (Achievements* achievements = Achievements::Instance()) {
        LoadFields(kAchievementsFields, data, *achievements, v);
    }
    LoadFields(kCardMasteryFields, data, *cards, v);

    // Records from before the skins leave the selection and the owned skins as the owner has them.
    if (v >= kSkinsVersion) {
        if (SelectBallsSkin* skins = main->selectBallsSkin) {
            if (data.BallsSelectedSkin) {
                HandArray(data.BallsSelectedSkin, skins->BallsSelectedSkin);
            } else {
                skins->BallsSelectedSkin.fill(0);
            }
            // The default skin of every kind is always owned; a missing array owns nothing more, and skins
            // past the end of a shorter stored array keep what the owner had.
            for (std::size_t kind = 0; kind < kSkinFlagMembers.size(); ++kind) {
                const std::optional<std::vector<bool>>& stored = data.*kSkinFlagMembers[kind];
                SelectBallsSkin::SkinFlags& owned = skins->GetBallSkinsUnlocked(static_cast<int>(kind));
                // With 6 skins and 4 stored flags, skins 1 to 3 take the stored values while 4 and
                // 5 stay as they were. With no array stored the loop covers all 6, and skins 1 to
                // 5 become not owned.
                const std::size_t count = stored ? std::min(owned.size(), stored->size()) : owned.size();
                for (std::size_t skin = 1; skin < count; ++skin) {
                    owned[skin] = stored && (*stored)[skin];
                }
                owned[0] = true;
            }
            // Has to come after the loop, since a selected skin can only be judged once the owned
            // flags of every kind are in place.
            skins->CheckSelectedSkins();
        }
    }

    LoadFields(kTicketsFields, data, *tickets, v);
    // The no-shields ticket's time left: more than a ticket's 30 minutes is seconds from older saves,
    // turned into whole minutes (rounded half to even).
    if (v >= kTicketsVersion && data.ActiveDuration && data.ActiveDuration->size() > kNoShieldsTicket &&
        (*data.ActiveDuration)[kNoShieldsTicket] > kTicketMinutes &&
        kNoShieldsTicket < tickets->ActiveDuration.size()) {
        // Computed from the record, not from the owner's value. A stored 1500 becomes 25 minutes;
        // 90 is 1.5 and becomes 2, and 150 is 2.5 and also becomes 2. A stored 25 is not touched.
        tickets->ActiveDuration[kNoShieldsTicket] =
            std::nearbyint((*data.ActiveDuration)[kNoShieldsTicket] / kSecondsPerMinute);
    }

    LoadFields(kPassFields, data, *pass, v);

    LoadFields(kPowerMapFields, data, *powerMap, v);
    // Applied after the walk so that the lower limit has the last word: a record that holds 0
    // because it never stored the level starts at 2.
    powerMap->PowerMapLevel =
        data.PowerMapLevel >= kMinPowerMapLevel ? data.PowerMapLevel : kMinPowerMapLevel;
    // Runs over the owner's kinds, not the stored ones, so each kind gets a value: the stored
    // level if there is one of at least 1, else 1. Surplus stored entries are ignored.
    for (std::size_t kind = 0; kind < powerMap->BallsPowerLevel.size(); ++kind) {
        double level = kMinBallsPowerLevel;
        if (data.BallsPowerLevel && kind < data.BallsPowerLevel->size() &&
            (*data.BallsPowerLevel)[kind] >= kMinBallsPowerLevel) {
            level = (*data.BallsPowerLevel)[kind];
        }
        powerMap->BallsPowerLevel[kind] = level;
    }

    LoadFields(kEmailFields, data, *email, v);
}

}  // namespace game
