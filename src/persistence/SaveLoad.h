// SaveLoad: the save manager and the driver of the game's start-up, one per scene, reached through
// SceneSingleton's Instance() (also by objects whose creation handler runs before its own) or a scene
// reference. When it starts (after every creation handler, so every OnLoad subscriber is registered) it
// loads the game (the save file, else its backup, else the emergency copy), or starts a new one when there
// is nothing to load, and ends in AfterLoad: offline earnings, OnLoad, the loading screen closed, the
// backup comparison 3 s later, the backend login. It saves every 40 s of game time and on every pause;
// the files themselves are its LocalDataManager component's, the cloud snapshot and the platform sign-in
// its PlayCloudDataManager component's. ResetCommon puts the current world back
// to its beginning (the new game and every prestige); Reset is the new game. The scene owns it; a reload
// builds a new one. One made on demand by Instance() in a scene built without a save manager has no
// references: it only carries OnLoad and starts no game.
//
// Clocks: the save timer and the routines run on scaled game time (seconds); the dates it writes come from
// the engine's device clock (local time, UTC where a field says so).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Ads;
class BackendMisc;
class BallData;
class Boosts;
class Cards;
class Challenge;
class DailyGift;
class Email;
class Main;
class LocalDataManager;
class Missions;
class Music;
class Notifications;
struct NrbfClassObject;
class Pass;
class Perks;
class PlayCloudDataManager;
class PlayerData;
class PowerMap;
class Prestige;
class Sounds;
class Stages;
class Tickets;
class TournamentManager;
class UIManager;

class SaveLoad : public SceneSingleton<SaveLoad> {
public:
    static constexpr std::string_view kTypeName = "SaveLoad";

    // Stamped into every save record.
    static constexpr int VERSION_NUMBER = 398;
    // The stored setting: 1 (or absent) signs in to the platform game services after every start.
    static constexpr std::string_view GOOGLE_PLAY = "GooglePlayConnected";
    // The stored setting that keeps this device's identifier once it has been made.
    static constexpr std::string_view kDeviceIdentifierSetting = "DeviceIdentifier";
    // Routine names and their waits (scaled seconds).
    static constexpr std::string_view kCompareBackupRoutine = "CompareBackupFunction";
    static constexpr double kCompareBackupDelaySeconds = 3.0;
    static constexpr std::string_view kAutoSaveRoutine = "AutoSaveFunction";
    static constexpr double kAutoSaveIntervalSeconds = 40.0;
    static constexpr double kSaveTextSeconds = 1.0;
    static constexpr int kTargetFrameRate = 60;

    // Creation handler: stops its routines, finds its LocalDataManager (adds one without a data folder when
    // the scene gave none), sets the 60 frames-per-second target, marks the first resume
    // as covered by the load (idleCalcFromSaveLoadBool) and starts the notifications afresh (any error is
    // logged and the creation goes on).
    void Awake() override;
    // Start: Load, the repair of "Demo enrage stack skill" (a purchased one goes back to level 0), the
    // auto-save and the damage shares.
    void Start() override;
    // Each frame: timeSinceLastSave grows by the frame's game time.
    void Update() override;

    // Writes the whole game state: a fresh record from every owner, encoded, written to the normal save
    // file (the backup rule first copies the old one over the backup) and handed to the cloud snapshot.
    // Does nothing before the game is initialised, and a manual save does nothing while a toast shows.
    // Only a save whose file was written counts: it resets timeSinceLastSave, sets saveSuccessfullBool and
    // logs "Saved"; a failed one logs the failure and leaves the timer, so no play time is lost or counted
    // twice.
    void Save(bool IsManualSave);
    // Whether the last save that was attempted (the game initialised, not a manual save skipped for its
    // toast) failed to write the save file, and whether any save of this run did.
    bool LastSaveFailed() const { return lastSaveFailed_; }
    bool AnySaveFailed() const { return anySaveFailed_; }
    // The backup rule: cash above 1 and a level above 30 reached.
    bool ShouldSaveBackup() const;

    // The load chain: the normal save file, else the backup, else the emergency copy, else a new game.
    // Runs the start-up sequence exactly once. A file it could not use is kept aside under a dated name
    // before anything can be written over it, and the player is told (log and notice). A file whose
    // record lacks members that every save of its version holds yields to the next copy in the chain; it
    // is loaded only when no complete copy is left.
    void Load();
    // The backup step of the chain (then the emergency copy, then a new game).
    void LoadBackupSave();
    // The last step before a new game: the emergency copy, kept from the first time a load failed.
    void LoadEmergencySave();
    // Hands a decoded record back to its owners (migrated by its version, its values checked first) and
    // runs the start-up sequence. False for a null record or a failure; the record is not changed. A record
    // is checked whole before anything is handed over, so a rejected one leaves every owner untouched.
    bool ApplyLoad(const PlayerData* data);
    // Puts the current world back to its start: cash 0, level 1, no balls bought, no upgrades, this
    // world's statistics and perks cleared, only the first ball slot unlocked. Spawns no ball. Called by
    // Reset, by the prestige and by Prestige().
    void ResetCommon();
    // The new game: ResetCommon, every owner's lifetime state to its defaults, the owners' initialisation
    // calls, gameInitialized, then AfterLoad.
    void Reset();
    // A control may be bound to it: ResetCommon.
    void Prestige();
    // A control may be bound to it: lays out stage `index` (0 to 22; another is refused with a warning).
    void LoadStage(int index);
    // Shows the cloud-save toast for 1 s (restarting the 1 s when it already shows).
    void ShowSaveCloudText();
    // The auto-save: every 40 s of game time, a save.
    engine::Routine AutoSaveFunction();
    // The backup comparison, run 3 s after every load: only a start date before 2018-01-01 01:00 (a broken
    // clock or save) looks at the backup; a backup with the same fault only sets the start date to now, one
    // that is further on (more play time or a higher level reached) replaces the save and the scene
    // reloads.
    void CompareBackup();

    // This device's identifier for the backend login: made once (32 hex digits) and kept in the settings
    // store under kDeviceIdentifierSetting; a stored value that is empty is made afresh, with a warning.
    std::string DeviceIdentifier();

    // Scene references (set in the scene; never changed here). The achievements and the skill-point store
    // outlive reloads and are reached through their Instance().
    Main* main = nullptr;
    Stages* stages = nullptr;
    UIManager* uIManager = nullptr;
    BallData* ballData = nullptr;
    Cards* cards = nullptr;
    Boosts* boosts = nullptr;
    game::Prestige* prestige = nullptr;
    Music* music = nullptr;
    Sounds* sounds = nullptr;
    DailyGift* dailyGift = nullptr;
    Notifications* notifications = nullptr;
    Perks* perks = nullptr;
    Challenge* challenge = nullptr;
    Ads* ads = nullptr;
    BackendMisc* backendMisc = nullptr;
    TournamentManager* tournamentManager = nullptr;
    Missions* missions = nullptr;
    Tickets* tickets = nullptr;
    Pass* pass = nullptr;
    PowerMap* powerMap = nullptr;
    Email* email = nullptr;
    // The save files, a component of this object (found or added when it is created).
    LocalDataManager* localDataManager = nullptr;
    // The two toasts (hidden at creation; null in a scene without them).
    engine::GameObject* SaveText_Object = nullptr;
    engine::GameObject* SaveInCloudText_Object = nullptr;
    engine::RoutineHandle HideSaveText_Routine;
    engine::RoutineHandle HideSaveCloudText_Routine;

    // Cleared when a save begins, set when its file has been written.
    bool saveSuccessfullBool = false;
    // Set when the load falls back on the backup file.
    bool loadingBackupBool = false;

    // Set when the object is created; Main's resume handler clears it instead of computing the offline
    // earnings once, because the load has already computed them.
    bool idleCalcFromSaveLoadBool = false;
    // Game time (seconds) since the last successful save.
    float timeSinceLastSave = 0.0f;
    // False until a load or a new game has run all its initialisation calls.
    bool gameInitialized = false;

    // Raised once at the end of every load and of the new game.
    engine::Event<> OnLoad;

    // Decoding a save record
    // ----------------------------------------------------------------------------------------------------
    // Decodes one save file's (or the cloud snapshot's) bytes. Logs "Reading save data"; empty bytes give
    // null at once. A stream that cannot be decoded, or whose root is not the save record, gives null and
    // the log line "Error reading save data. " with the reason; no partly decoded record is returned. A
    // value that is not a finite number (play time, cash, levels, any balance or statistic) comes back as
    // 0 (cash: 199 for not-a-number, the cash cap for infinity), with a warning, so it reaches neither the
    // game nor the comparisons with the backup and the cloud.
    std::unique_ptr<PlayerData> ReadData(std::span<const std::uint8_t> loadedData);

    // Cloud snapshot and platform sign-in
    // ----------------------------------------------------------------------------------------------------
    // The cloud component on this object (set by the scene; null in a scene built without the platform
    // game services, where nobody is ever signed in and nothing reaches the cloud). Save hands it the
    // save's bytes with SaveToCloud(bytes, timeSinceLastSave, IsManualSave); the component keeps its own
    // copy, so a later read of the snapshot never changes what a pending commit sends.
    PlayCloudDataManager* playCloudDataManager = nullptr;
    // True while the platform game services have a signed-in user.
    bool LoggedInPlatform() const;
    // The cloud check: signed in only. Sets "GooglePlayConnected" to 1, reads the snapshot and, when it
    // holds bytes, decodes them (hostile input: undecodable bytes, or a record that lacks members its
    // version always stores, give no record) and starts the comparison, 2 s of game time later.
    void CheckSaveFromCloud();
    // Settings panel: signed in, the sign-out confirmation; else Login.
    void ToggleLogin();
    // The interactive sign-in (no time-out), then the cloud check.
    void Login();
    // Records the sign-out: "GooglePlayConnected" = 0, so later starts skip the automatic sign-in. The
    // platform stays signed in until the program restarts.
    void Logout();

private:
    // The common tail of every load and of the new game.
    void AfterLoad();
    // Shows the save toast for 1 s.
    void ShowSaveText();
    engine::Routine HideAfter(engine::GameObject* toast);
    // One decoded save: the record (null when the bytes could not be read), the members its writer's
    // version always stores that the stream lacks (a damaged member name), and whether values had to be
    // repaired.
    struct DecodedSave {
        std::unique_ptr<PlayerData> record;
        std::vector<std::string> lackingMembers;
        bool repaired = false;
    };
    DecodedSave DecodeSave(std::span<const std::uint8_t> loadedData);
    // The members of the save record that a writer of this version always stores and the stream's record
    // lacks. Members that older writers did not have are only asked of the versions that have them.
    static std::vector<std::string> LackingMembers(const NrbfClassObject& stored, int version);
    // Every number of the record that is not finite becomes 0 (cash: 199 for not-a-number, the cash cap for
    // infinity), each with a warning; true when one did.
    static bool RepairNonFinite(PlayerData& record);
    // Reads one file of the load chain, decodes and applies it; false when nothing was loaded from it. A
    // file that cannot be read, lacks members or fails to load is kept aside; a decoded record that only
    // lacks members is kept as the last resort before a new game.
    bool LoadFile(const std::filesystem::path& path, const std::optional<std::vector<std::uint8_t>>& bytes);
    // Moves a file the load could not use out of the way, logs it and remembers it for the notice.
    void KeepDamagedFile(const std::filesystem::path& path);
    // The end of every load chain: a new game (or the last resort, a damaged record).
    void LoadDamagedOrReset();
    // Tells the player (log and notice) which damaged files were kept aside.
    void ReportDamagedFiles();
    std::vector<std::string> keptDamagedFiles_;
    // The first decoded record that lacked members (shared: a component is copyable).
    std::shared_ptr<PlayerData> damagedFallback_;
    // Set when the load chain ended in a new game.
    bool startedNewGame_ = false;
    bool lastSaveFailed_ = false;
    bool anySaveFailed_ = false;
    // The record's fields into their owners (ApplyLoad's hand-back): the save field map's tables in load
    // order, with the migrations of the record's version and the special cases by hand between them.
    void HandBack(const PlayerData& data);
    // The owners' fields into a new record (Save's copy): every table of the save field map.
    void CopyInto(PlayerData& data) const;
    // Set when a load's start-up sequence has begun: the chain never runs a second one.
    bool startUpBegun = false;
    // Runs when the backend login has answered, on success and on failure alike. The platform sign-in and
    // the cloud check follow with the cloud snapshot.
    void AfterBackendLogin();
    engine::Routine CompareBackupFunction();
    // True when the scene wired this manager (one made on demand by Instance() is not).
    bool HasSceneReferences() const;

    // Cloud snapshot and platform sign-in
    // The comparison routine: a record further on than the running game (more play time, at least the
    // same highest level) is offered to the player; accepting writes dataArray as the normal save file
    // and reloads the scene.
    engine::Routine CheckIfShouldUseCloudOrLocalSave(std::unique_ptr<PlayerData> cloudData,
                                                     std::vector<std::uint8_t> dataArray);
    // The restore step of the comparison, run when the player accepts.
    void RestoreCloudSave(const std::vector<std::uint8_t>& dataArray);
};

}  // namespace game
