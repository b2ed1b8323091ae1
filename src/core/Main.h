// Main: the one game-state object of the running game. The balances, the ball pool and every per-kind ball
// array, the current stage's per-brick arrays, the statistics, the pack flags and the visual options live in
// its fields, and every subsystem reads and writes them directly by name. The scene owns it (one per scene,
// destroyed by a reload, which builds a new one); others reach it through Instance() or a scene reference.
// Money, hit points and damage are doubles; speeds and card-style factors are single precision where the
// field says float. Times are seconds; dates come from the engine's device clock (local time).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/BallTypes.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/TimeSpan.h"
#include "engine/Vector3.h"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

class Achievements;
class Ads;
class Ball;
class BallData;
class BlackHoleController;
class Boosts;
class BrickAnimation;
class BugsFix;
class Cards;
class DebugConsole;
class ChainLightning;
class Challenge;
class DailyGift;
class Email;
class FriendBonusPanel;
class LevelsPerSecond;
class Missions;
class Notifications;
class Pass;
class Perks;
class Poison;
class PowerMap;
class Prestige;
class SaveLoad;
class SelectBallsSkin;
class ShowVisualEffects;
class SkillsManager;
class Sounds;
class Splash;
class Stages;
class TournamentManager;
class UIManager;
class Window;

class Main : public engine::ComponentOf<Main> {
public:
    // Per-kind arrays: 20 slots where the internal kinds 17-19 are used, 12 (kinds 0-11) otherwise.
    static constexpr std::size_t kKindSlots = kBallKindSlots;
    static constexpr std::size_t kKinds = kBallKindCount;
    // Ball pool: slots 0-459 every kind but Pierce and Fire, 460-499 Pierce, 500-549 Fire.
    static constexpr std::size_t kBallPoolSize = 550;
    static constexpr std::size_t kFirstFireSlot = 500;
    static constexpr std::size_t kFireSlots = kBallPoolSize - kFirstFireSlot;
    // The wait for a rewarded video: the routine's name, its timing (scaled seconds) and its try counts.
    static constexpr std::string_view kAdStartFunctionRoutine = "AdStartFunction";
    static constexpr double kAdFirstTryDelaySeconds = 0.5;
    static constexpr double kAdAfterTrySeconds = 1.0;
    static constexpr int kAdTriesBeforeCancel = 5;
    static constexpr int kAdTriesBeforeError = 10;

    // The scene's Main. Recorded by the creation handler; read before that (another object's creation
    // handler) or after a reload destroyed the recorded one, it finds the scene's Main and records it.
    // Null only when the scene has no active Main.
    static Main* Instance();

    Main();

    // Creation handler: records Instance, caches the pool slots' components, resets the lightning cursor,
    // subscribes AfterLoad to the save manager's OnLoad and gives every per-brick array one entry per brick
    // object (arrays the scene made longer keep their length).
    void Awake() override;

    // Raised through OnLoad of SaveLoad after every load; there is nothing to do here.
    void AfterLoad();

    // Ball statistics.
    // The half-second speed keeper, started by this name at start-up.
    static constexpr std::string_view kBallSpeedCheckerRoutine = "BallSpeedCheckerFunction";
    // Recomputes every kind's speed and power (ballSpeedAdjust, ballSpeed, ballSpeedSpecificAdjust,
    // ballSpeedVisible, ballPower; entries 17 and 19 of ballPower are left alone) from the upgrade levels,
    // cards, perks, badges, skills, boosts, power map, challenge badges and ball prestige, then
    // BallsStatsApply. Speeds are single precision, powers double.
    void BallsStatCalc();
    // Every active pool ball takes the speed and power of its kind.
    void BallsStatsApply();
    // Splash, poison-splash and bomb scales (card 4 times the bases) and the pools' local scales.
    void SetSplashSize();
    // ballCountMax from badge 2, perk 5 and card 6; ballCount recounted from the pool (kinds 0-11); starts
    // "MaxBallExceededFunction" when the count is above the cap.
    void CalculateMaxBalls();
    // The unlocked kind with the highest power; kind 0 is the start, ties keep the lower kind.
    int HighestBallPower() const;
    // Relaunches the pool balls that have all but stopped, then sets every active pool ball's velocity to
    // its direction times its current Speed.
    void BallSpeedChecker();
    // BallSpeedChecker at once and then every 0.5 s of game time, until Main's routines stop.
    engine::Routine BallSpeedCheckerFunction();
    // Ball trails and fire particles follow trailEffectsActive (the options panel's trail switch).
    void UpdateTrails();
    // Opens the in-game debug console (no game operation calls it; a key does too).
    void DebugConsoleStart();
    // Ball pool and purchase.
    // Pool ranges: Pierce balls take slots 460-499, Fire balls 500-549, every other kind (the internal
    // kinds 17-19 included) 0-459.
    static constexpr std::size_t kFirstPierceSlot = 460;
    // The cap routine, started by this name (CalculateMaxBalls).
    static constexpr std::string_view kMaxBallExceededRoutine = "MaxBallExceededFunction";
    // Buys (unless ballSpawnFromGameStart is set or the kind is internal) and spawns balls of the kind in
    // ballUpgradeSelect of IntSelect: the quoted quantity, or one for an unlock (chooseNewBallBool), a
    // respawn or an internal kind. A Ticket pays nothing. A unit that finds its pool range full logs
    // "Max Ball Active" and is not spawned; its purchase stays counted.
    void NewBall(bool Ticket);
    // Click sound, then DestroyBall / DestroyAllBalls.
    void DestroyBallButton();
    void DestroyAllBallsButton();
    // Removes one ball of the selected kind: the first active one in slot order.
    void DestroyBall();
    // Removes every ball of the selected kind, but keeps one when they are all the balls in play.
    void DestroyAllBalls();
    // Removes balls from the lowest slots until ballCount is within ballCountMax; runs through at once.
    engine::Routine MaxBallExceededFunction();
    // Unlocks the offered kind that the selection (0 or 1) names, for the next unlock slot's price.
    void ChooseNewBall();
    // Unlocks kind ballTypePicked at the next unlock slot, charges that slot's price and gives one ball.
    void OpenNewBall(int ballTypePicked);
    // The unlock-ball tickets: unlocks the offered kind free of charge and gives one ball.
    void ChooseNewBallTicket();
    // Raises the selected kind's ball prestige for its price.
    void BallPrestige();
    // Spawns the assassin ball (kind 19) into the first free slot of the whole pool, where it stands, with
    // card 15's speed in a random diagonal direction. Not counted in ballCount.
    void AssassinBallSpawn();
    // Spawns a pooled mini scatter ball (kind 18, slots 0-459) at pool ball z with the kind's power plus
    // extraPower.
    void ScatterBallSpawn(int z, double extraPower);
    // Spawns the mega cash ball (kind 17) and fixes its reward from the world value. When no slot is free,
    // there is no mega cash ball: megaCashBallInt is -1 and both rewards 0.
    void SpawnMegaCashBall();
    // Pay the mega cash ball (the smaller reward without the ad) and switch it off.
    void MegaCashBallClaim();
    void MegaCashBallClaimNoAd();
    // (x, y, 0) with x and y each drawn uniformly from min to max, both ends included.
    engine::Vector3 RandomVector(float min, float max);

    // Level advance.
    // Runs when the last counted brick of the stage is gone (BrickDestroy): records the stage time,
    // respawns balls that lived through ten stages, pays interest and the stage bonus, then warps or
    // advances one level and rolls for skipped stages, lays out the next stage and checks the perk
    // milestones. The level never passes kLevelCap.
    void NextLevel();
    // The stage-bonus banner, with the interest on a second line when some was paid.
    void StageCompleteFunction(double interestValue);
    // The skip and warp banners: shown with the last skip's or warp's values, switched off 2 s (scaled
    // game time) later.
    engine::Routine StageSkipFunction();
    engine::Routine BlackHoleFunction();

    // Cash and economy.
    static constexpr double kCashCap = 9.99e307;
    static constexpr double kLevelCap = 1e308;
    // The measured cash-rate sampler, started by this name at start-up; samples every 5 s of game time.
    static constexpr std::string_view kCashPerSecRealRoutine = "CalculateCashPerSecReal";
    // Adds cash (a negative Value lowers it without a floor), never above kCashCap; reports the whole
    // Value to the cash-earned achievement. A Value that is not finite changes nothing and is logged as a
    // warning. Callers refresh the display.
    void AddCash(double Value);
    // cashIAPBonus from the packs owned: x2 with the starter pack, x4 with the epic pack, x8 with both.
    void CashIAPBonusCalc();
    // worldValue (cash plus this world's spending, capped), the best world value, then CalculateCashPerSec.
    void CalculateWorldValue();
    // idleCashPerSec: estimated from the world value while cashPerSecReal is below 100, else measured.
    void CalculateCashPerSec();
    // stageCompleteBonus and stageCompleteMult from the active bricks' values, badges, perks and cards.
    void StageCompleteBonusCalc();
    // cashBrickChance (percent) and cashBrickBonus for the stage set-up.
    void CalculateCashBrickStats();
    // shieldBrickDmgModifier: card 11's factor while it is active, else 0.002.
    void CalculateShieldBrickDmgModifier();
    // The sampler of cashPerSecReal over the ring cashPerSecArray (5-s windows of game time).
    engine::Routine CalculateCashPerSecReal();
    // Card 12's passive income, paid every 1 s of game time.
    engine::Routine PassiveIncome();
    // The pack grants: set the flag, add the gems (again on a second grant) and refresh what the pack
    // changes.
    void StarterPackUnlock();
    void EpicPackUnlock();
    void DisableAdsUnlock();
    void PrestigePackUnlock();

    // Upgrade prices.
    // Quotes, for every kind, the balls, speed levels and power levels the next press of each button buys
    // at the chosen buy quantity, and their prices (whole numbers, ties to even).
    void BallUpgradeCostsCalc();
    // Buy the quoted speed or power levels of the kind in ballUpgradeSelect of IntSelect. The buttons are
    // enabled only while the quote is payable; the balance is not checked again.
    void SpeedUpgrade();
    void PowerUpgrade();

    // The wait for a rewarded video after a failed show (the ad part). AdLoopStart starts the routine
    // "AdStartFunction", which shows the waiting panel and retries the show every 1.5 s while a video is
    // ready, shows the cancel button after the fifth try and gives up with the error panel after the tenth;
    // it hides the cancel button. A failure while the wait runs leaves the running wait (and its count) as
    // it is, so a wait is never doubled. AdLoopStop (a video opened or closed) stops the routine and hides
    // the waiting panel. AdLoadingCancel is the cancel button: click sound, stop, hide the waiting panel and
    // the cancel button.
    void AdLoopStart();
    void AdLoopStop();
    void AdLoadingCancel();

    // Brick hits and destruction.
    // One ball hit, Pierce pass or tap on a brick: the friend, enrage, critical, poisoned-brick, shield and
    // kind rules, the Cash ball's payout, the statistics and game events, the label, then the brick's
    // destruction at or below kBrickDestroyThreshold (while it is active) or its hit animation. BallType is
    // the hitter's kind (18 mini scatter ball, 19 assassin ball); a tap passes 1.0, slot 0, kind 0 and true.
    void BrickHit(int brickInt, double ballDamage, int ballInt, int BallType, bool friendBonusMarked,
                  int enrageLevel, bool enraged, bool tapBool);
    // The Lightning ball's chain: the chain size's nearest other bricks from brickInt take LightningDamage.
    void ChainLightning(int brickInt, double power);
    // A Poison ball's hit: the event and the poison-splash visual at the cursor.
    void PoisonStart(int ballInt);
    // Marks a brick poisoned (and, with friendBonus, its poison as the friend's); gem bricks are left alone.
    // power is not read.
    void PoisonBrick(int brickInt, double power, bool friendBonus);
    // Marks a brick as a buried treasure; gem bricks are left alone.
    void TreasureBrick(int brickInt);
    // Removes an active brick: achievements, rage charge, events, its cash, the ember, the bomb blast, the
    // break effect and its shield; advances the level when no counted brick is left. ballType -1 when no
    // ball caused it.
    void BrickDestroy(int brickInt, int ballType);
    // Lowers brick `brick`'s hit points by the power, never below 0 when the power covers them; returns what
    // the statistics are credited with (what was taken, 0 when nothing was). Every hit and every tick of
    // damage over time goes through it.
    double TakeHitpoints(std::size_t brick, double power);
    // The friend's factor on brick `brick`: the value of "Basic friend bonus" while the brick's poison
    // carries the friend bonus and the skill is owned, else 1.
    double PoisonFriendFactor(std::size_t brick) const;
    // Strips the brick's shield (the Sword ball's splash); nothing for an unshielded brick. ballInt is not
    // read.
    void SplashShieldRemove(int brickInt, int ballInt);
    // Area damage, each with its own factors and statistics; nothing for a gem brick or one not active.
    void SplashDamage(int brickInt, double power, int ballInt);
    void BombDamage(int brickInt, double power);  // only while CurrentStageOfBomb is currentLevel
    void LaserDamage(int brickInt, double power);
    void LightningDamage(int brickInt, double power);
    void SkillObjectsHitBrick(int brickInt, int ballType, double power);
    // The nearest active non-gem brick to originBrick (planar, single precision) that is not ignored; ties
    // give the lower index, the origin itself counts at distance 0; -1 when there is none.
    int GetClosestBrick(int originBrick, const std::vector<int>& ignoreList) const;
    // The brick's sprite for its kind, its marks and the level's look; changes no state.
    void BrickSpriteCheck(int brickInt);
    // A brick is destroyed at or below this many hit points (single precision).
    static constexpr float kBrickDestroyThreshold = 0.5001f;
    // Counts the stages that ended: BrickDestroy raises it right before NextLevel lays out the next stage.
    // A hit can end the stage inside a nested call; whoever walks brick numbers across such calls (bomb
    // chains, splash loops, lightning chains, the assassin clear) keeps the value from before and stops
    // once it differs, because the numbers then belong to the next stage's bricks.
    unsigned int stageGeneration = 0;

    // Start-up, pause and resume.
    // Routines that Initialization starts by these names (besides the speed keeper and the cash sampler).
    static constexpr std::string_view kHelpCheckerRoutine = "HelpChecker";
    static constexpr std::string_view kPassiveIncomeRoutine = "PassiveIncome";
    static constexpr std::string_view kBrickFireDamageRoutine = "BrickFireDamage";
    static constexpr std::string_view kBrickFireSpawnToNearestRoutine = "BrickFireSpawnToNearest";
    static constexpr std::string_view kBrickPoisonDamageRoutine = "BrickPoisonDamage";
    static constexpr std::string_view kBrickPoisonSpawnToNearestRoutine = "BrickPoisonSpawnToNearest";
    // The repaired cash of a save whose cash is not a number.
    static constexpr double kCashAfterNaN = 199.0;
    // The scatter limit of a save that holds 0.
    static constexpr int kDefaultScatterBallLimit = 500;
    // Brings the game core into play once a save is loaded or a new game is set up: stops Main's routines,
    // lays out the playfield for the screen, numbers the balls and bricks, respawns the owned balls without
    // price, recomputes the derived numbers, repairs what a damaged or old save can carry (each repair of a
    // value that indexes an array logs a warning), back-fills the achievements and starts Main's routines.
    void Initialization();
    // worldScreenHeight, worldScreenWidth and aspectRatio (width / height) from the camera as it stands.
    void ScreenCalcs();
    // The camera size and the five horizontal pieces for thin and super-thin screens, then the side walls
    // and lower corners at the screen's edges (inset on tablet-like screens, aspectRatio 0.73 or more).
    void SetUpWalls();
    // Once per save: the Proportional ball gets one challenge badge per 11 badges of the other kinds when
    // they are more than 10; sets ProportionalBallBadgesCheck either way.
    void AddNewBallBadges();
    // Before a prestige's reset: every ball, brick, splash and shield icon off, the ad-reward icon off,
    // the ball counts, per-kind levels and this world's per-kind damage at 0.
    void ClearToLoad();
    // The engine's pause (true) and resume (false): a pause stores oldDate and schedules the reminders; a
    // resume computes the offline earnings and cancels the reminders, except the first one after the save
    // manager was created (the load covered it). The ad client is told of both.
    void OnApplicationPause(bool pause) override;
    // Offline earnings.
    // maxIdleTime: two hours plus badge 5's minutes (single precision).
    void CalculateMaxIdleTime();
    // The earnings for the time since oldDate (device local time): a clock that went back counts as no
    // absence (and twice in one tournament retires the player), the time is capped at maxIdleTime, the
    // cash owed grows by idleCashPerSec per second, badge 14 adds levels at once (capped by badge 18), and
    // the cash is paid at once for up to 120 s away or held for the offline-earnings window. oldDate is
    // not moved.
    void IdleCalcs();
    // The window's claim button: pays and counts the cash owed, then closes the window.
    void IdleCashClaim();
    // The tips, the ad-boost button, the starter-pack icon and the rating prompt: one check 2 s after the
    // start and then every 4 s of game time, for the life of the scene. Started by kHelpCheckerRoutine.
    engine::Routine HelpChecker();
    // One check of HelpChecker.
    void HelpCheck();
    // Fire and poison over time, in scaled game time; Initialization starts them in this order and they run
    // until Main's routines stop. Their damage is caused by no ball (kind -1 for BrickDestroy).
    // Every 1 s (first after 1 s): each burning brick with hit points left, active or not, takes half the
    // Fire kind's power, raised on a poisoned brick by the Poison kind's power and cards 9 and 16.
    engine::Routine BrickFireDamage();
    // Every "fire delay" seconds (the Fire skills' delays, read once at the start; none: no spread), each
    // burning brick sets its nearest active non-gem brick that is not yet burning on fire.
    engine::Routine BrickFireSpawnToNearest();
    // Every 1 s (first after 1 s): each poisoned brick with hit points left loses the "Poison decay skill"
    // share of its full hit points.
    engine::Routine BrickPoisonDamage();
    // Every PoisonSpread seconds (the "Poison poison spread" value while it is owned), each poisoned brick
    // poisons its nearest active non-gem brick that is not yet poisoned; only while the skill is owned.
    engine::Routine BrickPoisonSpawnToNearest();

    // Scene references (scene-supplied, never reassigned).
    UIManager* uiManager = nullptr;
    Stages* stages = nullptr;
    BallData* ballData = nullptr;
    BrickAnimation* brickAnimation = nullptr;
    SaveLoad* saveLoad = nullptr;
    Cards* cards = nullptr;
    Prestige* prestige = nullptr;
    DailyGift* dailyGift = nullptr;
    Boosts* boosts = nullptr;
    Sounds* sounds = nullptr;
    Notifications* notifications = nullptr;
    Perks* perks = nullptr;
    Challenge* challenge = nullptr;
    Ads* ads = nullptr;
    TournamentManager* tournamentManager = nullptr;
    SkillsManager* skillManager = nullptr;
    Achievements* achievements = nullptr;
    Missions* missions = nullptr;
    Pass* pass = nullptr;
    Email* email = nullptr;
    LevelsPerSecond* levelsPerSecond = nullptr;
    std::vector<Splash*> splash;  // same index as splashObject
    std::vector<Poison*> poison;  // same index as poisonSplashObject
    std::vector<Ball*> ball;      // same index as ballObject
    ShowVisualEffects* showVisualEffects = nullptr;
    BugsFix* bugsFix = nullptr;
    DebugConsole* debugConsole = nullptr;
    SelectBallsSkin* selectBallsSkin = nullptr;
    PowerMap* powerMap = nullptr;

    // Purchase quantity and play time.
    int buyMultiplier = 1;  // 1, 5, 10, or 10000 for as many as affordable; saved
    double playTime = 0.0;  // seconds played; saved

    // Layout objects (scene).
    engine::GameObject* BottomGradient = nullptr;
    engine::GameObject* LaserShooter = nullptr;
    engine::GameObject* TopGradient = nullptr;
    engine::GameObject* TopWall = nullptr;
    engine::GameObject* BottomWall = nullptr;
    engine::GameObject* LevelBar_Object = nullptr;
    engine::GameObject* LevelNumber_Object = nullptr;
    engine::GameObject* NewPerkButton_Object = nullptr;

    // Balances.
    double cash = 0.0;                         // saved
    int gems = 0;                              // saved
    int skillPoints = 0;                       // legacy, folded into SkillPointsDouble by the loader; saved
    double SkillPointsDouble = 0.0;            // saved
    int prestigeCurrency = 0;                  // legacy, folded into PrestigeCurrencyDouble; saved
    double PrestigeCurrencyDouble = 0.0;       // saved
    float ballSpeedAdjust = 0.0f;              // early-progress speed factor
    bool ProportionalBallBadgesCheck = false;  // saved

    // Ball pool (scene objects; component arrays filled at creation).
    std::vector<engine::GameObject*> ballObject;
    std::vector<engine::Rigidbody2D*> ballRB;
    std::vector<engine::TrailRenderer*> ballTR;  // slots 0-499; 500-549 stay empty
    std::vector<engine::SpriteRenderer*> ballSR;
    std::vector<engine::CircleCollider2D*> ballCollider;
    std::vector<engine::ParticleSystem*> fireballsParticles;  // slots 500-549, entry = slot - 500

    // Per-kind ball state.
    std::array<int, kKindSlots> ballTypeCount{};  // saved
    int ballCount = 0;
    int ballCountMax = 0;
    std::array<int, kKindSlots> ballSpeedLevel{};  // saved
    std::array<int, kKindSlots> ballPowerLevel{};  // saved
    std::array<float, kKindSlots> ballSpeed{};
    std::array<float, kKinds> ballSpeedVisible{};
    std::array<float, kKinds> ballSpeedSpecificAdjust{};
    std::array<double, kKindSlots> ballPower{};
    std::array<bool, kKinds> ballFirstTimeUnlockBool{};         // saved
    std::array<double, kKindSlots> ballDamageDealtTotal{};      // saved
    std::array<double, kKindSlots> ballDamageDealtThisWorld{};  // saved
    int bestBallUnlockedEver = 0;                               // saved
    bool chooseNewBallBool = false;
    std::array<double, kKinds> ballPrestigeCost{};
    std::array<int, kKinds> ballPrestigeInt{};  // saved
    std::array<int, kKinds> ballPrestigeAvailableInt{};
    bool ballPicked = false;
    int ballInt = 0;
    float xDirection = 0.0f;
    float yDirection = 0.0f;
    bool ballSpawnFromGameStart = false;

    // Stage and bricks; per-brick arrays have one entry per brick object (index = brick number).
    engine::Transform* spawnPoint = nullptr;
    bool goldenLevel = false;  // saved
    std::vector<engine::GameObject*> brickObject;
    std::vector<engine::SpriteRenderer*> brickSR;
    std::vector<engine::BoxCollider2D*> brickBC;
    std::vector<double> brickHitpoints;
    std::vector<double> brickHitpoinsFull;
    std::vector<double> brickValue;
    std::vector<bool> brickPoisonBool;
    std::vector<bool> brickPoisonFriendBonus;
    std::vector<bool> brickFireBool;
    std::vector<bool> brickGemBool;
    std::vector<bool> brickCashBool;
    std::vector<bool> brickBombBool;
    std::vector<bool> brickTreasureBool;
    std::vector<int> brickTypeInt;  // 0 green, 1 blue, 2 pink
    int bricksActiveCount = 0;
    std::vector<std::string> brickSprites;  // sprite ids (scene, 78)
    // Treasure-brick sprite ids (scene, 4 each) by brick kind, golden stage or not, plain, cash or bomb.
    std::vector<std::string> brick0_treasureGoldenNormal;
    std::vector<std::string> brick0_treasureGoldenCash;
    std::vector<std::string> brick0_treasureGoldenBomb;
    std::vector<std::string> brick0_treasureNormal;
    std::vector<std::string> brick0_treasureCash;
    std::vector<std::string> brick0_treasureBomb;
    std::vector<std::string> brick1_treasureGoldenNormal;
    std::vector<std::string> brick1_treasureGoldenCash;
    std::vector<std::string> brick1_treasureGoldenBomb;
    std::vector<std::string> brick1_treasureNormal;
    std::vector<std::string> brick1_treasureCash;
    std::vector<std::string> brick1_treasureBomb;
    std::vector<std::string> brick2_treasureGoldenNormal;
    std::vector<std::string> brick2_treasureGoldenCash;
    std::vector<std::string> brick2_treasureGoldenBomb;
    std::vector<std::string> brick2_treasureNormal;
    std::vector<std::string> brick2_treasureCash;
    std::vector<std::string> brick2_treasureBomb;
    double brickHitpointsTotal = 0.0;
    double brickValueTotal = 0.0;
    float cashBrickChance = 0.0f;  // percent
    float cashBrickBonus = 0.0f;

    // Cash statistics and bonuses.
    double cashEarnedFromCashBricksThisWorld = 0.0;  // saved
    double cashEarnedFromCashBricksTotal = 0.0;      // saved
    double stageCompleteBonus = 0.0;
    double stageCompleteMult = 0.0;
    double cashIAPBonus = 0.0;
    double cashEarnedFromStageBonusesThisWorld = 0.0;  // saved
    double cashEarnedFromStageBonusesTotal = 0.0;      // saved
    double cashEarnedFromInterestThisWorld = 0.0;      // saved
    double cashEarnedFromInterestTotal = 0.0;          // saved
    double InstantDestructionSkillThisWorld = 0.0;     // saved
    double InstantDestructionSkillTotal = 0.0;         // saved

    // Shields.
    std::vector<bool> shieldBrickBool;
    float shieldBrickDmgModifier = 0.0f;
    std::vector<int> shieldBrickAssignedInt;
    int shieldBricksDestroyedThisWorld = 0;  // saved
    int shieldBricksDestroyedTotal = 0;      // saved

    // Prices and spending.
    std::array<double, kKinds> newBallCost{};
    std::array<double, kKinds> ballSpeedUpgradeCost{};
    std::array<double, kKinds> ballPowerUpgradeCost{};
    std::array<int, kKinds> newBallUpgradeLevels{};
    std::array<int, kKinds> ballSpeedUpgradeLevels{};
    std::array<int, kKinds> ballPowerUpgradeLevels{};
    std::array<double, kKindSlots> cashSpentOnNewBallsThisWorld{};       // saved
    std::array<double, kKindSlots> cashSpentOnSpeedUpgradesThisWorld{};  // saved
    std::array<double, kKindSlots> cashSpentOnPowerUpgradesThisWorld{};  // saved
    std::array<int, kKinds> newBallMaxLevel{};                           // saved

    // World value and more statistics.
    double worldValue = 0.0;
    double highestWorldValue = 0.0;                     // saved
    double worldValueAllTotal = 0.0;                    // saved
    double damageCausedByTappingTotal = 0.0;            // saved
    double damageCausedByTappingThisWorld = 0.0;        // saved
    double cashEarnedFromPassiveIncomeTotal = 0.0;      // saved
    double cashEarnedFromPassiveIncomeThisWorld = 0.0;  // saved
    double damageCausedByCriticalHitTotal = 0.0;        // saved
    double damageCausedByCriticalHitThisWorld = 0.0;    // saved

    // Splash, poison-splash and bomb pools; each cursor wraps to the first slot after the last.
    std::vector<engine::GameObject*> splashObject;
    int splashInt = 0;
    float splashScale = 0.0f;
    float splashScaleBase = 0.0f;
    std::vector<engine::GameObject*> poisonSplashObject;
    int poisonSplashInt = 0;
    float poisonSplashScale = 0.0f;
    float poisonSplashScaleBase = 0.0f;
    double damageCausedByPoisonThisWorld = 0.0;  // saved
    double damageCausedByPoisonTotal = 0.0;      // saved
    float poisonDamageCardBonus = 0.0f;
    double damageCausedByPoisonDecayThisWorld = 0.0;  // saved
    std::vector<engine::GameObject*> bombSplashObject;
    int bombSplashInt = 0;
    float bombSplashScale = 0.0f;
    float bombSplashScaleBase = 0.0f;
    double damageCausedByBombThisWorld = 0.0;  // saved
    double damageCausedByBombTotal = 0.0;      // saved
    double CurrentStageOfBomb = 0.0;

    // Damage statistics and levels.
    double damageCausedByLaserThisWorld = 0.0;      // saved
    double damageCausedByLaserTotal = 0.0;          // saved
    double damageCausedByLightningThisWorld = 0.0;  // saved
    double damageCausedByLightningTotal = 0.0;      // saved
    double cashEarnedFromCashBallsThisWorld = 0.0;  // saved
    double cashEarnedFromCashBallsTotal = 0.0;      // saved
    double damageCausedByFireThisWorld = 0.0;       // saved
    double damageCausedByFireTotal = 0.0;           // saved
    double currentLevel = 0.0;                      // at most 1e308; saved
    double highestLevelEver = 0.0;                  // saved

    // Ad removal, playfield borders and screen.
    bool disableAdsUnlockedBool = false;  // saved
    engine::GameObject* wallRight = nullptr;
    engine::GameObject* wallLeft = nullptr;
    engine::GameObject* lowerRightCorner = nullptr;
    engine::GameObject* lowerLeftCorner = nullptr;
    engine::GameObject* prestigeArrow = nullptr;
    float worldScreenHeight = 0.0f;
    float worldScreenWidth = 0.0f;
    float aspectRatio = 0.0f;  // width / height

    // Time, offline earnings and dates (local device time).
    engine::DateTime gemBrickLastDate;  // saved
    int gemBricksDestroyedTotal = 0;    // saved
    engine::DateTime currentDate;
    engine::DateTime oldDate;  // saved
    float secondsSinceClose = 0.0f;
    engine::TimeSpan difference;
    double cashEarnedFromIdleThisWorld = 0.0;  // saved
    double cashEarnedFromIdleTotal = 0.0;      // saved
    int clockNegativeCountTotal = 0;           // saved
    int clockNegativeCountThisTournament = 0;  // saved
    float maxIdleTime = 0.0f;                  // seconds
    double idleCashPerSec = 0.0;
    double cashEarnedWhileAway = 0.0;
    engine::DateTime worldStartedDate;  // saved
    engine::DateTime gameStartedDate;   // saved
    engine::TimeSpan gameAge;

    // Effect pools (scene).
    std::vector<engine::GameObject*> brickExplosionParticleEffect;
    engine::ParticleSystem* ballSpawnParticleSystem = nullptr;
    std::vector<engine::ParticleSystem*> criticalHitParticles;
    BlackHoleController* blackHoleController = nullptr;
    int criticalHitParticlesIndex = 0;
    std::vector<game::ChainLightning*> chainLightnings;
    int chainLightningIndex = 0;  // -1 from creation

    // Packs and purchase counters.
    int gemPurchaseCount1 = 0;                     // saved
    int gemPurchaseCount2 = 0;                     // saved
    int gemPurchaseCount3 = 0;                     // saved
    int gemPurchaseCount4 = 0;                     // saved
    int gemPurchaseCount5 = 0;                     // saved
    int gemPurchaseCount6 = 0;                     // saved
    int SkillPointsPack1PurchaseCount = 0;         // saved
    int SkillPointsPack2PurchaseCount = 0;         // saved
    bool starterPackUnlockedBool = false;          // saved
    bool epicPackUnlockedBool = false;             // saved
    bool prestigePackUnlockedBool = false;         // saved
    bool starterPackDiscountUnlockedBool = false;  // saved
    int PassPremiumPurchased = 0;                  // saved

    // Tips and rating prompt.
    std::array<bool, 20> tipBool{};  // tips 0-7 in use; saved
    std::vector<engine::GameObject*> tipArrow;
    bool rateGameBetaBool = false;             // saved
    engine::DateTime lastRateGameRequestDate;  // saved
    int rateGameRequestInt = 0;                // saved

    // Mega cash ball.
    double megaCashBallRewardAmount = 0.0;
    double megaCashBallRewardNoAdAmount = 0.0;
    double cashEarnedFromMegaCashBalls = 0.0;  // saved
    int megaCashBallsCollected = 0;            // saved
    std::string megaCashBallSprite;            // sprite id (scene)
    int megaCashBallInt = 0;
    engine::DateTime megaCashBallLastClaimedDate;  // saved
    bool megaCashBallNoAdBool = false;
    bool megaCashBallActiveBool = false;  // saved

    // Measured rates.
    std::vector<double> cashPerSecArray;  // ring of three 5-second windows (scene, at least 3)
    int timer = 0;
    double cashPerSecReal = 0.0;  // saved
    int dataPoints = 0;
    double cashPerSecTemp = 0.0;
    std::array<float, 3> levelsPerSecArray{};  // saved
    float levelsPerSecReal = 0.0f;             // mean seconds per stage; saved
    float levelsPerSecTemp = 0.0f;
    int levelsPerSecDataPoints = 0;
    int levelsPerSecCounter = 0;  // saved
    int levelsGainedWhileIdle = 0;
    float cardSkipStageChance = 0.0f;
    int tournamentPoints = 0;  // saved

    // Visual options (saved): they switch visuals only, never damage.
    bool uiAnimationActive = true;
    bool particleEffectsActive = true;
    bool trailEffectsActive = true;
    bool splashVisualsActive = true;
    bool BrickHitAnimationActive = true;
    bool SkillsEffectsActive = true;
    bool LightningChainEffectsActive = true;
    bool EnrageLevelEffectActive = true;
    bool cameraCutOut = false;
    int ScatterBallLimit = 0;  // above 900 means no limit

    // Skill objects and device.
    std::array<int, 2> FriendBonusTypes{0, 0};  // saved
    engine::GameObject* FriendBonusCollider = nullptr;
    game::FriendBonusPanel* FriendBonusPanel = nullptr;
    engine::GameObject* BurningFloor1 = nullptr;
    engine::GameObject* BurningFloor2 = nullptr;
    engine::GameObject* BurningFloor3 = nullptr;
    Window* DisableSkillsEffectsWarning = nullptr;
    bool ShowWarningDisableEffects = true;  // saved
    float PoisonSpread = 0.0f;              // seconds
    double EmberOrderNumber = 0.0;
    std::string devideIdentifier;  // saved as "deviceIdentifier"

private:
    // Fire balls' particles play exactly while trailEffectsActive is set.
    void ApplyTrailOptionToFireParticles();
    // Gives every per-brick array one entry per brick object.
    void SizeBrickArrays();
    engine::Routine AdStartFunction();

    engine::Connection loadSubscription_;  // OnLoad of the save manager
    engine::RoutineHandle adWait_;         // the running wait for a rewarded video

    inline static engine::Ref<Main> instance_;
};

}  // namespace game
