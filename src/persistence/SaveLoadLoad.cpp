// SaveLoad: the load chain and the hand-back of a decoded record to its owners, with the migrations of
// older writers' versions. A save file the chain cannot use is kept aside before anything can replace it;
// a record that lacks members its version always stores gives way to the next copy. A record is checked whole
// on a copy before any owner sees a value of it: values that index arrays or drive loops are brought into
// range there, each with a warning.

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

// Version gates: the first writer version that stored each group of fields the way this loader reads it.
constexpr int kBallPrestigeVersion = 47;
constexpr int kLevelsPerSecArrayVersion = 101;
constexpr int kLastAdActuallyWatchedFixedVersion = 101;  // this version and older get the date repaired
constexpr int kAverageBadgeVersion = 145;                // this version and older get entry 10 averaged
constexpr int kAverageBadgeNineVersion = 124;            // this version and older get entry 9 as well
constexpr int kBuyMultiplierVersion = 140;
constexpr int kEffectSwitchesVersion = 141;
constexpr int kDeviceIdentifierVersion = 143;
constexpr int kSkillsVersion = 162;
constexpr int kMissionsVersion = 223;
constexpr int kInterestVersion = 230;
constexpr int kAchievementsVersion = 350;
constexpr int kCardMasteryVersion = 362;
constexpr int kSkinsVersion = 365;
constexpr int kTicketsVersion = 365;

// The members that not every writer stored, with the first writer version that stores each; every other
// member is in the saves of every version.
struct MemberSince {
    std::string_view member;
    int version;
};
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
constexpr float kTicketMinutes = 30.0f;
constexpr float kSecondsPerMinute = 60.0f;

// How many lacking members the warning about a damaged record names.
constexpr std::size_t kLackingMembersNamed = 8;

// The names of the record's members in stream order.
class MemberNames {
public:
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

    std::vector<std::string_view> names;
};

void OutOfRange(std::string_view field, const std::string& value, const std::string& replacement) {
    engine::Log::Warning("The save holds " + std::string(field) + " = " + value +
                         ", which is out of range; using " + replacement);
}

void CheckValue(std::string_view field, int& value, int low, int high, int replacement) {
    if (value < low || value > high) {
        OutOfRange(field, std::to_string(value), std::to_string(replacement));
        value = replacement;
    }
}

// Entries below low become low, above high become high.
void ClampEntries(std::string_view field, std::optional<std::vector<int>>& entries, int low, int high) {
    if (!entries) {
        return;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        int& entry = (*entries)[i];
        if (entry < low || entry > high) {
            const int replacement = entry < low ? low : high;
            OutOfRange(std::string(field) + "[" + std::to_string(i) + "]", std::to_string(entry),
                       std::to_string(replacement));
            entry = replacement;
        }
    }
}

void CheckDuration(std::optional<std::vector<float>>& entries) {
    if (!entries) {
        return;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        float& entry = (*entries)[i];
        if (!(entry >= 0.0f) || std::isinf(entry)) {
            OutOfRange("ActiveDuration[" + std::to_string(i) + "]", std::to_string(entry), "0");
            entry = 0.0f;
        }
    }
}

// The sizes of the arrays that a new record makes, by member name.
class ArraySizes {
public:
    template <class T>
    void Value(std::string_view, const T&) {}
    template <class T>
    void Array(std::string_view name, const std::optional<std::vector<T>>& entries) {
        if (entries) {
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
    explicit ArrayLengthCheck(const std::map<std::string_view, std::size_t>& expected)
        : expected_(expected) {}

    template <class T>
    void Value(std::string_view, const T&) {}
    template <class T>
    void Array(std::string_view name, const std::optional<std::vector<T>>& entries) {
        const auto size = expected_.find(name);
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
    repairNonFinite(record);
    ArraySizes expected;
    const PlayerData fresh;
    PlayerData::VisitMembers(fresh, expected);
    ArrayLengthCheck lengths(expected.sizes);
    PlayerData::VisitMembers(std::as_const(record), lengths);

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
    CheckValue("slotsUnlocked", record.slotsUnlocked, 1, static_cast<int>(Cards::kSlotCount), 1);
    CheckValue("levelsPerSecCounter", record.levelsPerSecCounter, 0, kStageTimeSlots - 1, 0);
    CheckValue("leagueID", record.leagueID, 0, kLeagueCount - 1, 0);
    CheckValue("perkTier", record.perkTier, 0, std::numeric_limits<int>::max(), 0);
    CheckValue("perkRewardsAvailable", record.perkRewardsAvailable, 0, std::numeric_limits<int>::max(), 0);
    CheckValue("dailyGiftsCollected", record.dailyGiftsCollected, 0, std::numeric_limits<int>::max(), 0);
    CheckValue("ScatterBallLimit", record.ScatterBallLimit, 0, std::numeric_limits<int>::max(), 0);

    const int anyLevel = std::numeric_limits<int>::max();
    ClampEntries("ballTypeCount", record.ballTypeCount, 0, ballPoolSize);
    ClampEntries("ballSpeedLevel", record.ballSpeedLevel, 0, anyLevel);
    ClampEntries("ballPowerLevel", record.ballPowerLevel, 0, anyLevel);
    ClampEntries("newBallMaxLevel", record.newBallMaxLevel, 0, anyLevel);
    ClampEntries("ballPrestigeInt", record.ballPrestigeInt, 0, anyLevel);
    ClampEntries("cardLevel", record.cardLevel, 0, static_cast<int>(Cards::kLevelColumns) - 1);
    ClampEntries("cardMasteryLevel", record.cardMasteryLevel, 0,
                 static_cast<int>(Cards::kMasteryColumns) - 1);
    ClampEntries("cardCount", record.cardCount, 0, anyLevel);
    ClampEntries("slotCardInt", record.slotCardInt, 0, static_cast<int>(Cards::kCardCount) - 1);
    ClampEntries("perkCount", record.perkCount, 0, anyLevel);
    ClampEntries("perksAvailableInt", record.perksAvailableInt, Perks::kNoPerk,
                 static_cast<int>(Perks::kPerkCount) - 1);
    ClampEntries("prestigeRewardLevel", record.prestigeRewardLevel, 0, anyLevel);
    ClampEntries("resourceBadges", record.resourceBadges, 0, anyLevel);
    ClampEntries("QuantityValue", record.QuantityValue, 0, anyLevel);
    ClampEntries("BallsSelectedSkin", record.BallsSelectedSkin, 0,
                 static_cast<int>(SelectBallsSkin::kSkinFlags) - 1);
    CheckDuration(record.ActiveDuration);

    if (record.MissionsInPanel && record.MissionsInPanel->size() > Missions::kBoardSize) {
        OutOfRange("MissionsInPanel's length", std::to_string(record.MissionsInPanel->size()),
                   std::to_string(Missions::kBoardSize));
        record.MissionsInPanel->resize(Missions::kBoardSize);
    }
    if (record.purchasedSkills) {
        // The owner gets its own copy: the hand-back never changes the caller's record.
        record.purchasedSkills = std::make_shared<PurchasedSkills>(*record.purchasedSkills);
        PurchasedSkills& skills = *record.purchasedSkills;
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

// Array rule: the record's entries over the owner's, up to the shorter length; a missing record array
// leaves the owner as it is.
template <class Owner, class T>
void HandArray(const std::optional<std::vector<T>>& record, Owner& owner) {
    if (!record) {
        return;
    }
    const std::size_t count = std::min(owner.size(), record->size());
    for (std::size_t i = 0; i < count; ++i) {
        owner[i] = static_cast<typename Owner::value_type>((*record)[i]);
    }
}

// List rule: a list with entries is taken; an empty or missing one gives a new empty list.
template <class T>
void HandList(const std::optional<std::vector<T>>& record, std::vector<T>& owner) {
    if (record && !record->empty()) {
        owner = *record;
    } else {
        owner.clear();
    }
}

// Fresh-array rule: all zero, then the record's entries up to the shorter length.
template <class Owner, class T>
void HandFreshArray(const std::optional<std::vector<T>>& record, Owner& owner) {
    owner.fill(typename Owner::value_type{});
    HandArray(record, owner);
}

}  // namespace

std::vector<std::string> SaveLoad::LackingMembers(const NrbfClassObject& stored, int version) {
    MemberNames all;
    const PlayerData fresh;
    PlayerData::VisitMembers(fresh, all);
    std::vector<std::string> lacking;
    for (std::string_view name : all.names) {
        const auto later = std::find_if(kLaterMembers.begin(), kLaterMembers.end(),
                                        [name](const MemberSince& since) { return since.member == name; });
        const bool written = later == kLaterMembers.end() || version >= later->version;
        if (written && stored.Find(name) == nullptr) {
            lacking.emplace_back(name);
        }
    }
    return lacking;
}

void SaveLoad::Load() {
    engine::Log::Info("Starting loading save file");
    keptDamagedFiles_.clear();
    damagedFallback_.reset();
    if (localDataManager->SaveExists()) {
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
    ReportDamagedFiles();
}

void SaveLoad::LoadBackupSave() {
    if (localDataManager->BackupExists()) {
        engine::Log::Info("Loading backup local save");
        loadingBackupBool = true;
        if (LoadFile(localDataManager->backupPath, localDataManager->LoadBackup()) || startUpBegun) {
            return;
        }
    } else {
        engine::Log::Info("Backup save doesn't exist");
    }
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
    startedNewGame_ = damagedFallback_ == nullptr;
    if (damagedFallback_) {
        // No complete save is left: the damaged record still holds more of the game than a new one.
        engine::Log::Warning("No complete save file is left; loading the damaged one");
        const std::shared_ptr<PlayerData> damaged = std::move(damagedFallback_);
        if (ApplyLoad(damaged.get()) || startUpBegun) {
            return;
        }
        startedNewGame_ = true;
    }
    Reset();
}

bool SaveLoad::LoadFile(const std::filesystem::path& path,
                        const std::optional<std::vector<std::uint8_t>>& bytes) {
    DecodedSave decoded;
    if (bytes) {
        decoded = DecodeSave(*bytes);
    }
    if (decoded.record != nullptr && !decoded.lackingMembers.empty()) {
        std::string members;
        const std::size_t named = std::min(decoded.lackingMembers.size(), kLackingMembersNamed);
        for (std::size_t i = 0; i < named; ++i) {
            members += (members.empty() ? "" : ", ") + decoded.lackingMembers[i];
        }
        if (named < decoded.lackingMembers.size()) {
            members += " and " + std::to_string(decoded.lackingMembers.size() - named) + " more members";
        }
        engine::Log::Warning("The save file " + path.filename().string() + " lacks " + members +
                             ", which every save of its version holds; it is treated as damaged");
        localDataManager->CreateEmergencyBackup();
        KeepDamagedFile(path);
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
    if (InGameNotifications* notifications = InGameNotifications::Instance()) {
        notifications->OpenUnlockNotification(notice);
    }
}

bool SaveLoad::ApplyLoad(const PlayerData* data) {
    engine::Log::Info("Starting reading the PlayerData");
    if (data == nullptr) {
        engine::Log::Error("Player Data was null.");
        localDataManager->CreateEmergencyBackup();
        return false;
    }
    try {
        PlayerData checked = *data;
        CheckRecord(checked, static_cast<int>(main->ballObject.size()), &SaveLoad::RepairNonFinite);
        HandBack(checked);
        engine::Log::Info("Loaded");

        // From here on the start-up sequence has run, or is running: the load chain never starts another.
        startUpBegun = true;
        ballData->Initialization();
        prestige->PrestigeInitialization();
        boosts->Initialization();
        stages->Initialization();
        main->Initialization();
        uIManager->Initialization();
        uIManager->CloseAll();
        uIManager->UpdateAllBrickText();
        dailyGift->Initialization();
        challenge->Initialization();
        gameInitialized = true;
        AfterLoad();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("Load Error! ") + error.what());
        localDataManager->CreateEmergencyBackup();
        return false;
    }
}

void SaveLoad::HandBack(const PlayerData& data) {
    const int v = data.versionNumber;
    const engine::DateTime now = GetEngine().GetClock().Now();

    main->playTime = data.playTime;
    main->cash = data.cash;
    main->currentLevel = data.currentLevel;
    main->worldStartedDate = data.worldStartedDate;
    main->oldDate = data.oldDate;
    main->damageCausedByPoisonThisWorld = data.damageCausedByPoisonThisWorld;
    main->cashEarnedFromCashBricksThisWorld = data.cashEarnedFromCashBricksThisWorld;
    main->cashEarnedFromCashBallsThisWorld = data.cashEarnedFromCashBallsThisWorld;
    main->cashEarnedFromPassiveIncomeThisWorld = data.cashEarnedFromPassiveIncomeThisWorld;
    main->damageCausedByBombThisWorld = data.damageCausedByBombThisWorld;
    main->damageCausedByLaserThisWorld = data.damageCausedByLaserThisWorld;
    main->damageCausedByCriticalHitThisWorld = data.damageCausedByCriticalHitThisWorld;
    main->damageCausedByFireThisWorld = data.damageCausedByFireThisWorld;
    main->damageCausedByLightningThisWorld = data.damageCausedByLightningThisWorld;
    main->damageCausedByPoisonDecayThisWorld = data.damageCausedByPoisonDecayThisWorld;
    main->InstantDestructionSkillThisWorld = data.InstantDestructionSkillThisWorld;
    main->InstantDestructionSkillTotal = data.InstantDestructionSkillTotal;
    main->cashEarnedFromInterestThisWorld =
        v >= kInterestVersion ? data.cashEarnedFromInterestThisWorld : 0.0;
    main->cashEarnedFromInterestTotal = v >= kInterestVersion ? data.cashEarnedFromInterestTotal : 0.0;
    main->gems = std::max(data.gems, 0);
    main->prestigeCurrency = 0;
    main->PrestigeCurrencyDouble = data.PrestigeCurrencyDouble + static_cast<double>(data.prestigeCurrency);
    main->bestBallUnlockedEver = data.bestBallUnlockedEver;
    main->gemBrickLastDate = data.gemBrickLastDate;
    main->damageCausedByPoisonTotal = data.damageCausedByPoisonTotal;
    main->cashEarnedFromCashBricksTotal = data.cashEarnedFromCashBricksTotal;
    main->cashEarnedFromPassiveIncomeTotal = data.cashEarnedFromPassiveIncomeTotal;
    main->damageCausedByBombTotal = data.damageCausedByBombTotal;
    main->damageCausedByLaserTotal = data.damageCausedByLaserTotal;
    main->damageCausedByCriticalHitTotal = data.damageCausedByCriticalHitTotal;
    main->damageCausedByFireTotal = data.damageCausedByFireTotal;
    main->damageCausedByLightningTotal = data.damageCausedByLightningTotal;
    main->highestLevelEver = data.highestLevelEver;
    main->cashEarnedFromCashBallsTotal = data.cashEarnedFromCashBallsTotal;
    main->gameStartedDate = data.gameStartedDate;
    main->gemPurchaseCount1 = data.gemPurchaseCount1;
    main->gemPurchaseCount2 = data.gemPurchaseCount2;
    main->gemPurchaseCount3 = data.gemPurchaseCount3;
    main->gemPurchaseCount4 = data.gemPurchaseCount4;
    main->gemPurchaseCount5 = data.gemPurchaseCount5;
    main->gemPurchaseCount6 = data.gemPurchaseCount6;
    main->disableAdsUnlockedBool = data.disableAdsUnlockedBool;
    main->starterPackUnlockedBool = data.starterPackUnlockedBool;
    main->epicPackUnlockedBool = data.epicPackUnlockedBool;
    main->prestigePackUnlockedBool = data.prestigePackUnlockedBool;
    main->starterPackDiscountUnlockedBool = data.starterPackDiscountUnlockedBool;
    main->damageCausedByTappingTotal = data.damageCausedByTappingTotal;
    main->highestWorldValue = data.highestWorldValue;
    main->worldValueAllTotal = data.worldValueAllTotal;

    uIManager->ballDetailPanelOpenFirstTimeBool = data.ballDetailPanelOpenFirstTimeBool;

    main->gemBricksDestroyedTotal = data.gemBricksDestroyedTotal;
    main->rateGameBetaBool = data.rateGameBetaBool;
    main->rateGameRequestInt = data.rateGameRequestInt;
    main->lastRateGameRequestDate = data.lastRateGameRequestDate;
    main->cashEarnedFromMegaCashBalls = data.cashEarnedFromMegaCashBalls;
    main->megaCashBallsCollected = data.megaCashBallsCollected;
    main->megaCashBallLastClaimedDate = data.megaCashBallLastClaimedDate;
    main->cashEarnedFromStageBonusesTotal = data.cashEarnedFromStageBonusesTotal;
    main->damageCausedByTappingThisWorld = data.damageCausedByTappingThisWorld;
    main->megaCashBallActiveBool = data.megaCashBallActiveBool;
    main->cashEarnedFromIdleThisWorld = data.cashEarnedFromIdleThisWorld;
    main->cashEarnedFromIdleTotal = data.cashEarnedFromIdleTotal;
    main->cashEarnedFromStageBonusesThisWorld = data.cashEarnedFromStageBonusesThisWorld;
    main->cashPerSecReal = data.cashPerSecReal;
    main->shieldBricksDestroyedThisWorld = data.shieldBricksDestroyedThisWorld;
    main->shieldBricksDestroyedTotal = data.shieldBricksDestroyedTotal;
    main->clockNegativeCountTotal = data.clockNegativeCountTotal;
    main->clockNegativeCountThisTournament = data.clockNegativeCountThisTournament;

    if (SkillPointsStore* store = SkillPointsStore::Instance()) {
        store->LastPurchase = data.LastPurchase;
        store->NextLastSaleWeekend = data.NextLastSaleWeekend;
        store->LastSaleWeekend = data.LastSaleWeelend;
        store->LastShowWindowStore = data.LastShowWindowStore;
    }

    main->SkillPointsPack1PurchaseCount = data.SkillPointsPack1PurchaseCount;
    main->SkillPointsPack2PurchaseCount = data.SkillPointsPack2PurchaseCount;
    main->PassPremiumPurchased = data.PassPremiumPurchased;
    main->levelsPerSecReal = data.levelsPerSecReal;
    main->levelsPerSecCounter = data.levelsPerSecCounter;
    if (v >= kLevelsPerSecArrayVersion) {
        HandArray(data.levelsPerSecArray, main->levelsPerSecArray);
    }

    uIManager->starterPackLastAdvertisedDate = data.starterPackLastAdvertisedDate;
    uIManager->epicPackLastAdvertisedDate = data.epicPackLastAdvertisedDate;
    uIManager->starterpackDiscountedBool = data.starterpackDiscountedBool;
    uIManager->starterpackDiscountStartedDate = data.starterpackDiscountStartedDate;
    uIManager->starterpackDiscountEndedDate = data.starterpackDiscountEndedDate;

    HandArray(data.ballFirstTimeUnlockBool, main->ballFirstTimeUnlockBool);
    HandArray(data.newBallMaxLevel, main->newBallMaxLevel);
    if (v >= kBallPrestigeVersion) {
        HandArray(data.ballPrestigeInt, main->ballPrestigeInt);
    }
    HandArray(data.tipBool, main->tipBool);
    HandArray(data.ballTypeCount, main->ballTypeCount);
    HandArray(data.ballSpeedLevel, main->ballSpeedLevel);
    HandArray(data.ballPowerLevel, main->ballPowerLevel);
    HandArray(data.ballDamageDealtTotal, main->ballDamageDealtTotal);
    HandArray(data.ballDamageDealtThisWorld, main->ballDamageDealtThisWorld);
    HandArray(data.cashSpentOnNewBallsThisWorld, main->cashSpentOnNewBallsThisWorld);
    HandArray(data.cashSpentOnSpeedUpgradesThisWorld, main->cashSpentOnSpeedUpgradesThisWorld);
    HandArray(data.cashSpentOnPowerUpgradesThisWorld, main->cashSpentOnPowerUpgradesThisWorld);

    HandArray(data.cardLevel, cards->cardLevel);
    HandArray(data.cardCount, cards->cardCount);
    HandArray(data.cardUnlocked, cards->cardUnlocked);
    HandArray(data.cardActive, cards->cardActive);
    HandArray(data.slotCardAssignedBool, cards->slotCardAssignedBool);
    HandArray(data.slotCardInt, cards->slotCardInt);
    cards->slotsUnlocked = data.slotsUnlocked;
    cards->cardFirstOpenBool = data.cardFirstOpenBool;
    cards->cardPanelOpenCount = data.cardPanelOpenCount;
    cards->cardTapAndHoldTip = data.cardTapAndHoldTip;
    cards->cardsBoughtTotal = data.cardsBoughtTotal;
    cards->ballSpecializationInt = data.ballSpecializationInt;

    HandArray(data.prestigeRewardUnlockedBool, prestige->prestigeRewardUnlockedBool);
    HandArray(data.prestigeRewardLevel, prestige->prestigeRewardLevel);
    prestige->prestigePointsEarned = data.prestigePointsEarned;
    prestige->prestigeCount = data.prestigeCount;

    boosts->lastAdDate = data.lastAdWatched;
    boosts->lastAdActuallyWatchedDate = data.lastAdActuallyWatchedDate;
    if (v <= kLastAdActuallyWatchedFixedVersion) {
        boosts->lastAdActuallyWatchedDate = now - engine::TimeSpan::FromHours(kLastAdActuallyWatchedHoursAgo);
    }
    boosts->gemsEarnedFromAds = data.gemsEarnedFromAds;
    HandArray(data.boostActive, boosts->boostActive);
    HandArray(data.boostStartDate, boosts->boostStartDate);
    boosts->LeadershipActive = data.LeadershipActive;
    boosts->LeadershipStartDate = data.LeadershipStartDate;
    boosts->PowerHungryCooldown = data.PowerHungryCooldown;
    boosts->LeadershipCooldown = data.LeadershipCooldown;

    music->musicMutedBool = data.musicMutedBool;
    sounds->soundMutedBool = data.soundMutedBool;
    uIManager->sciNotationBool = data.sciNotationBool;
    notifications->notificationsOffBool = data.notificationsOffBool;
    dailyGift->lastGiftDate = data.lastGiftDate;
    dailyGift->dailyGiftsCollected = data.dailyGiftsCollected;

    backendMisc->MyBackendID = data.backendPlayerID.value_or(std::string());
    backendMisc->cheaterBool = data.cheaterBool;
    backendMisc->cheaterBoolManual = data.cheaterBoolManual;

    HandArray(data.perkCount, perks->perkCount);
    HandArray(data.perksAvailableInt, perks->perksAvailableInt);
    perks->perkTier = data.perkTier;
    perks->perkRewardsAvailable = data.perkRewardsAvailable;

    HandArray(data.resourceBadges, challenge->resourceBadges);
    if (v <= kAverageBadgeVersion && data.resourceBadges) {
        // The badge that older writers did not have takes the average of the earned ones.
        const std::size_t filled = std::min(challenge->resourceBadges.size(), data.resourceBadges->size());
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
        if (count >= 1) {
            const int average = static_cast<int>(sum / count);
            if (v <= kAverageBadgeNineVersion) {
                challenge->resourceBadges[kAveragedBadgeNine] = average;
            }
            challenge->resourceBadges[kAveragedBadgeTen] = average;
        }
    }
    challenge->challengesCompleted = data.challengesCompleted;
    challenge->bestChallengeTier = data.bestChallengeTier;
    challenge->challengeActiveBool = data.challengeActiveBool;
    challenge->challengeRewardReady = data.challengeRewardReady;
    challenge->challengeEndTime = data.challengeEndTime;
    challenge->lastChallengeStartedTime = data.lastChallengeStartedTime;
    challenge->lastChallengeFinishedTime = data.lastChallengeFinishedTime;
    challenge->bestChallengeValue = data.bestChallengeValue;
    challenge->endGalaxyValue = data.challengeEndGalaxyValue;

    main->ProportionalBallBadgesCheck = data.ProportionalBallBadgesCheck;

    ads->adsWatchedTotal = data.adsWatchedTotal;
    ads->interstitialAdsWatched = data.interstitialAdsWatched;
    ads->lastInterstitialDate = data.lastInterstitialDate;
    ads->offerwallInt = data.offerwallInt;

    ballData->ballCurrentlyAvailableInt1 = data.ballCurrentlyAvailableInt1;
    ballData->ballCurrentlyAvailableInt2 = data.ballCurrentlyAvailableInt2;
    ballData->ballTypesUnlocked = data.ballTypesUnlocked;
    ballData->ballTypesUnlockedHigestEver = data.ballTypesUnlockedHigestEver;
    HandArray(data.ballUnlocked, ballData->ballUnlocked);
    HandArray(data.ballSlotPicked, ballData->ballSlotPicked);

    main->goldenLevel = data.goldenLevel;
    stages->stageSelectInt = data.stageSelectInt;
    stages->shieldBrickFirstTimeBool = data.shieldBrickFirstTimeBool;
    // Older writers counted skipped stages in floats; both counters fold into the doubles.
    stages->stagesSkippThisWorld =
        data.stagesSkippThisWorld + static_cast<double>(data.stagesSkippedThisWorld);
    stages->stagesSkippTotal = data.stagesSkippTotal + static_cast<double>(data.stagesSkippedTotal);
    stages->stagesSkippedThisWorld = 0.0f;
    stages->stagesSkippedTotal = 0.0f;

    main->tournamentPoints = data.tournamentPoints;
    tournamentManager->tournamentPlay = data.tournamentPlaying;
    tournamentManager->tournamentID = data.tournamentID.value_or(std::string());
    tournamentManager->leagueID = data.leagueID;
    tournamentManager->tournamentEndTime = data.tournamentEndTime;
    tournamentManager->joinedGlobalID = data.joinedGlobalID.value_or(std::string());
    tournamentManager->myRank = data.tournamentRank;
    tournamentManager->tournamentsJoined = data.tournamentsJoined;
    tournamentManager->bestTournamentRank = data.bestTournamentRank;
    tournamentManager->retiredID = data.retiredID.value_or(std::string());
    tournamentManager->lastTimeJoinedDate = data.lastTimeJoinedDate;
    tournamentManager->highestRankThisTournament = data.highestRankThisTournament;
    tournamentManager->nameChangedFirstTimeBool = data.nameChangedFirstTimeBool;
    tournamentManager->bannedFromChangingName = data.bannedFromChangingName;
    tournamentManager->username = data.username;
    tournamentManager->prizeAvailableNotClaimed = data.prizeAvailableNotClaimed;
    backendMisc->displayNameChangeFirstTimeBool = data.displayNameChangeFirstTimeBool;

    main->buyMultiplier = v >= kBuyMultiplierVersion && data.buyMultiplier >= 1 ? data.buyMultiplier : 1;

    if (v >= kEffectSwitchesVersion) {
        main->uiAnimationActive = data.uiAnimationActive;
        main->particleEffectsActive = data.particleEffectsActive;
        main->trailEffectsActive = data.trailEffectsActive;
        main->splashVisualsActive = data.splashVisualsActive;
        main->BrickHitAnimationActive = data.BrickHitAnimationActive;
        main->SkillsEffectsActive = data.SkillsEffectsActive;
        main->cameraCutOut = data.cameraCutOut;
        main->LightningChainEffectsActive = data.LightningChainEffectsActive;
        main->EnrageLevelEffectActive = data.EnrageLevelEffectActive;
        main->ShowWarningDisableEffects = data.ShowWarningDisableEffects;
        main->ScatterBallLimit = data.ScatterBallLimit;
    }

    main->devideIdentifier =
        v >= kDeviceIdentifierVersion ? data.deviceIdentifier.value_or(std::string()) : DeviceIdentifier();

    if (v >= kSkillsVersion) {
        main->skillPoints = data.skillPoints;
        SkillsManager::Instance()->Load(data.purchasedSkills);
        main->skillPoints = 0;
        main->SkillPointsDouble = data.SkillPointsDouble + static_cast<double>(data.skillPoints);
    }

    if (!data.FriendBonusTypes || (data.FriendBonusTypes->size() >= 2 && (*data.FriendBonusTypes)[0] == 0 &&
                                   (*data.FriendBonusTypes)[1] == 0)) {
        main->FriendBonusTypes[0] = 0;
        main->FriendBonusTypes[1] = 1;
    } else {
        HandArray(data.FriendBonusTypes, main->FriendBonusTypes);
    }

    if (v >= kMissionsVersion) {
        missions->MissionsCompleteThisWeek = data.MissionsCompleteThisWeek;
        HandArray(data.SkillpointsRewardsColected, missions->SkillpointsRewardsColected);
        missions->LastLoguin = data.LastLoguin;
        missions->NextResetDate = data.NextResetDate;
        HandArray(data.TimeMissionsOfWeek, missions->TimeMissionsOfWeek);
        HandArray(data.UnlockMissionsOfWeek, missions->UnlockMissionsOfWeek);
        missions->GemsEarnedFromMissions = data.GemsEarnedFromMissions;
        missions->SkillpointsEarnedFromMissions = data.SkillpointsEarnedFromMissions;
        HandList(data.MissionsInPanel, missions->MissionsInPanel);
        HandList(data.ReceivedMissions, missions->ReceivedMissions);
    }

    if (v >= kAchievementsVersion) {
        if (Achievements* achievements = Achievements::Instance()) {
            HandList(data.AchievementsList, achievements->AchievementsList);
            achievements->GemsEarnedFromAchievements = data.GemsEarnedFromAchievements;
        }
    }

    if (v >= kCardMasteryVersion) {
        HandArray(data.cardMasteryLevel, cards->cardMasteryLevel);
    }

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
                const std::size_t count = stored ? std::min(owned.size(), stored->size()) : owned.size();
                for (std::size_t skin = 1; skin < count; ++skin) {
                    owned[skin] = stored && (*stored)[skin];
                }
                owned[0] = true;
            }
            skins->CheckSelectedSkins();
        }
    }

    if (v >= kTicketsVersion) {
        tickets->TicketsPanelUnlock = data.TicketsPanelUnlock;
        HandArray(data.QuantityValue, tickets->QuantityValue);
        HandArray(data.ActiveDuration, tickets->ActiveDuration);
        // The no-shields ticket's time left: more than a ticket's 30 minutes is seconds from older saves,
        // turned into whole minutes (rounded half to even).
        if (data.ActiveDuration && data.ActiveDuration->size() > kNoShieldsTicket &&
            (*data.ActiveDuration)[kNoShieldsTicket] > kTicketMinutes &&
            kNoShieldsTicket < tickets->ActiveDuration.size()) {
            tickets->ActiveDuration[kNoShieldsTicket] =
                std::nearbyint((*data.ActiveDuration)[kNoShieldsTicket] / kSecondsPerMinute);
        }
    }

    pass->CurrentEventName = data.CurrentEventName;
    HandList(data.TotalMissionsOfThisPass, pass->TotalMissionsOfThisPass);
    HandList(data.MissionsUnlocked, pass->MissionsUnlocked);
    pass->PremiumPassUnlocked = data.PremiumPassUnlocked;
    HandFreshArray(data.PassPoints, pass->PassPoints);
    HandFreshArray(data.FreeRewardsClaimed, pass->FreeRewardsClaimed);
    HandFreshArray(data.PremiumRewardsClaimed, pass->PremiumRewardsClaimed);
    pass->Pass_LastLoginDay = data.Pass_LastLoginDay;

    powerMap->PowerMapPoints = data.PowerMapPoints;
    powerMap->RiseLevelPoints = data.RiseLevelPoints;
    powerMap->PowerMapLevel =
        data.PowerMapLevel >= kMinPowerMapLevel ? data.PowerMapLevel : kMinPowerMapLevel;
    for (std::size_t kind = 0; kind < powerMap->BallsPowerLevel.size(); ++kind) {
        double level = kMinBallsPowerLevel;
        if (data.BallsPowerLevel && kind < data.BallsPowerLevel->size() &&
            (*data.BallsPowerLevel)[kind] >= kMinBallsPowerLevel) {
            level = (*data.BallsPowerLevel)[kind];
        }
        powerMap->BallsPowerLevel[kind] = level;
    }

    HandList(data.MailList_MessageClass, email->MailList_MessageClass);
    HandList(data.NewsList_MessageClass, email->NewsList_MessageClass);
    email->SettingsViewed = data.SettingsViewed;
    email->EmailsViewed = data.EmailsViewed;
    email->NewsAbaViewed = data.NewsAbaViewed;
}

}  // namespace game
