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
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/TimeSpan.h"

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
    static constexpr std::size_t kKindSlots = 20;
    static constexpr std::size_t kKinds = 12;
    // Ball pool: slots 0-459 every kind but Pierce and Fire, 460-499 Pierce, 500-549 Fire.
    static constexpr std::size_t kBallPoolSize = 550;
    static constexpr std::size_t kFirstFireSlot = 500;
    static constexpr std::size_t kFireSlots = kBallPoolSize - kFirstFireSlot;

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

    // Ball trails and fire particles follow trailEffectsActive (the options panel's trail switch).
    void UpdateTrails();
    // cashIAPBonus from the packs owned: x2 with the starter pack, x4 with the epic pack, x8 with both.
    void CashIAPBonusCalc();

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
    std::vector<ChainLightning*> chainLightnings;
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
    // The OnLoad subscription; a copy of Main (a template instance) starts without one.
    struct LoadSubscription {
        LoadSubscription() = default;
        LoadSubscription(const LoadSubscription&) {}
        LoadSubscription& operator=(const LoadSubscription&) { return *this; }
        engine::Connection connection;
    };

    // Gives every per-brick array one entry per brick object.
    void SizeBrickArrays();

    LoadSubscription loadSubscription_;

    inline static engine::Ref<Main> instance_;
};

}  // namespace game
