// SaveLoad: the save manager and the driver of the game's start-up, one per scene, reached through
// SceneSingleton's Instance() (also by objects whose creation handler runs before its own) or a scene
// reference. When it starts (after every creation handler, so every OnLoad subscriber is registered) it
// loads the game, or starts a new one when there is nothing to load, and ends in AfterLoad: offline
// earnings, OnLoad, the loading screen closed, the backend login. ResetCommon puts the current world back
// to its beginning (the new game and every prestige); Reset is the new game. The scene owns it; a reload
// builds a new one. One made on demand by Instance() in a scene built without a save manager has no
// references: it only carries OnLoad and starts no game.
//
// Clocks: the save timer and the routines run on scaled game time (seconds); the dates it writes come from
// the engine's device clock (local time, UTC where a field says so).
#pragma once

#include <string>
#include <string_view>

#include "core/SceneSingleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"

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
class Missions;
class Music;
class Notifications;
class Pass;
class Perks;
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
    // The skill whose level every start puts back to 0.
    static constexpr std::string_view kDemoEnrageStackSkill = "Demo enrage stack skill";
    // Routine names and their waits (scaled seconds).
    static constexpr std::string_view kCompareBackupRoutine = "CompareBackupFunction";
    static constexpr double kCompareBackupDelaySeconds = 3.0;
    static constexpr int kTargetFrameRate = 60;

    // Creation handler: stops its routines, sets the 60 frames-per-second target, marks the first resume
    // as covered by the load (idleCalcFromSaveLoadBool) and starts the notifications afresh (any error is
    // logged and the creation goes on).
    void Awake() override;
    // Start: Load, the repair of "Demo enrage stack skill" (a purchased one goes back to level 0) and the
    // damage shares.
    void Start() override;
    // Each frame: timeSinceLastSave grows by the frame's game time.
    void Update() override;

    // The load chain. No save file can be read yet, so it logs its two lines and starts a new game.
    void Load();
    // Puts the current world back to its start: cash 0, level 1, no balls bought, no upgrades, this
    // world's statistics and perks cleared, only the first ball slot unlocked. Spawns no ball. Called by
    // Reset, by the prestige and by Prestige().
    void ResetCommon();
    // The new game: ResetCommon, every owner's lifetime state to its defaults, the owners' initialisation
    // calls, gameInitialized, then AfterLoad.
    void Reset();
    // A control may be bound to it: ResetCommon.
    void Prestige();
    // The backup comparison, run 3 s after every load. Completed with the local save files.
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

    // Set when the object is created; Main's resume handler clears it instead of computing the offline
    // earnings once, because the load has already computed them.
    bool idleCalcFromSaveLoadBool = false;
    // Game time (seconds) since the last successful save.
    float timeSinceLastSave = 0.0f;
    // False until a load or a new game has run all its initialisation calls.
    bool gameInitialized = false;

    // Raised once at the end of every load and of the new game.
    engine::Event<> OnLoad;

private:
    // The common tail of every load and of the new game.
    void AfterLoad();
    // Runs when the backend login has answered, on success and on failure alike. The platform sign-in and
    // the cloud check follow with the cloud snapshot.
    void AfterBackendLogin();
    engine::Routine CompareBackupFunction();
    // True when the scene wired this manager (one made on demand by Instance() is not).
    bool HasSceneReferences() const;
};

}  // namespace game
