// Main's start-up, pause and resume: bringing the game core into play after a load or a new game (screen
// layout, respawn of the owned balls, derived numbers, save repairs, achievement back-fill, routines), the
// playfield clearing before a prestige, and the application's pause and resume.

#include <cassert>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/BallTypes.h"
#include "core/BugsFix.h"
#include "core/LevelsPerSecond.h"
#include "core/Main.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "goals/Achievement.h"
#include "goals/AchievementTable.h"
#include "goals/Achievements.h"
#include "goals/Challenge.h"
#include "goals/GameEventNumbers.h"
#include "persistence/SaveLoad.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "playfield/SelectBallsSkin.h"
#include "playfield/Stages.h"
#include "progression/Prestige.h"
#include "services/Ads.h"
#include "services/Notifications.h"
#include "ui/Email.h"
#include "ui/InGameNotifications.h"
#include "ui/IntSelect.h"
#include "ui/ShowVisualEffects.h"
#include "ui/UIManager.h"

namespace game {
namespace {

// Splash bases (single precision).
constexpr float kSplashScaleBase = 1.3f;
constexpr float kPoisonSplashScaleBase = 1.1f;
constexpr float kBombSplashScaleBase = 1.6f;

// Screen shapes: height / width above these is super thin or thin; width / height from this on is
// tablet-like.
constexpr float kSuperThinRatio = 2.3f;
constexpr float kThinRatio = 2.05f;
// A 3:4 screen has an aspect of 0.75 and passes; a 9:16 phone has 0.5625 and does not.
constexpr float kTabletAspect = 0.73f;

// The camera size and the world heights of the horizontal pieces for one screen shape.
struct ThinLayout {
    float cameraSize;
    float laserShooterY;
    float bottomGradientY;
    float bottomWallY;
    float topGradientY;
    float topWallY;
};
// An orthographic size is half the visible height, so size 16 shows world heights from -16 to 16
// around the camera. The piece heights belong to that size and have to change together with it.
constexpr ThinLayout kSuperThinLayout{16.0f, -14.61f, -11.95f, -15.72f, 10.65f, 14.77f};
constexpr ThinLayout kThinLayout{14.35f, -13.059f, -10.399f, -14.13f, 10.5305f, 13.35f};

// The side pieces stand at viewport points this far in front of the camera.
constexpr float kSidePieceDepth = 10.0f;
struct SidePiecePoints {
    engine::Vector2 wallLeft;
    engine::Vector2 wallRight;
    engine::Vector2 lowerLeftCorner;
    engine::Vector2 lowerRightCorner;
};
// Viewport points run from 0 to 1 across the screen. This set brings the walls in by 8 % of the
// width on both sides; the other puts them right at the edges.
constexpr SidePiecePoints kInsetSidePieces{{0.08f, 0.5f}, {0.92f, 0.5f}, {0.085f, 0.05f}, {0.915f, 0.05f}};
constexpr SidePiecePoints kEdgeSidePieces{{0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.04f}, {1.0f, 0.04f}};

// Interface anchors by cameraCutOut (interface units; the uncut values are exact single-precision values).
struct TopBarAnchors {
    engine::Vector2 levelBar;
    engine::Vector2 levelNumber;
    engine::Vector2 newPerkButton;
};
constexpr TopBarAnchors kCutOutAnchors{{0.0f, -55.0f}, {0.0f, -79.0f}, {-64.7f, -24.5f}};
constexpr TopBarAnchors kPlainAnchors{{0.0f, -4.399844f}, {0.0f, -27.99994f}, {0.0f, -79.0f}};

// Challenge badges: kinds 0-10 feed the Proportional ball (11) once.
constexpr std::size_t kProportionalKind = static_cast<std::size_t>(BallTypes::Proportional);
constexpr int kBadgesPerProportionalBadge = 11;
constexpr int kBadgesBeforeProportionalGrant = 10;

constexpr int kBasicKind = static_cast<int>(BallTypes::Basic);

// Also sets x and z to 0, so it suits only pieces that are centred on the playfield.
void PlaceAt(engine::GameObject* object, float y) {
    if (object != nullptr) {
        object->GetTransform().SetPosition({0.0f, y, 0.0f});
    }
}

void Anchor(engine::GameObject* object, engine::Vector2 position) {
    if (object == nullptr) {
        return;
    }
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = position;
    }
}

// The stored level-0 progress of an achievement, or nothing (with a warning) when the list is too short.
std::optional<double> FirstLevelProgress(const Achievements& achievements, int index) {
    // The sign is tested first because a negative index cast to an unsigned type would be very
    // large.
    if (index < 0 || static_cast<std::size_t>(index) >= achievements.AchievementsList.size()) {
        engine::Log::Warning("Achievement " + std::to_string(index) + " is missing from the saved list of " +
                             std::to_string(achievements.AchievementsList.size()));
        return std::nullopt;
    }
    return achievements.AchievementsList[static_cast<std::size_t>(index)].Progress[0];
}

}  // namespace

// Needs the saved fields in place before it runs. Later steps build on earlier ones: the screen
// numbers feed the walls, the pool numbering and the first stat calculation come before the
// respawn, and the save repairs come before the back-fill that reads the achievement list.
void Main::Initialization() {
    assert(ballData != nullptr && cards != nullptr && prestige != nullptr && challenge != nullptr &&
           email != nullptr && showVisualEffects != nullptr && perks != nullptr &&
           levelsPerSecond != nullptr && uiManager != nullptr && bugsFix != nullptr &&
           "Main::Initialization needs its scene references");

    // Comes first so that a second call, after another load or a new game, does not leave old
    // copies of the routines running beside the ones started below.
    StopAllRoutines();

    splashScaleBase = kSplashScaleBase;
    poisonSplashScaleBase = kPoisonSplashScaleBase;
    bombSplashScaleBase = kBombSplashScaleBase;

    // SetUpWalls picks the side pieces by aspectRatio, which ScreenCalcs has to fill in first.
    ScreenCalcs();
    SetUpWalls();

    // Gives the balls their own pool index, so that a ball can be matched to the arrays that run
    // parallel to the pool.
    for (std::size_t slot = 0; slot < ball.size(); ++slot) {
        if (ball[slot] != nullptr) {
            ball[slot]->ballInt = static_cast<int>(slot);
        }
    }

    // Kept the same length as brickObject, so one index serves both. The loop dereferences the
    // brick objects without a test, so the list must hold no null entries.
    brickBC.assign(brickObject.size(), nullptr);
    for (std::size_t brick = 0; brick < brickObject.size(); ++brick) {
        if (auto* select = brickObject[brick]->GetComponent<IntSelect>()) {
            select->numberSelect = static_cast<int>(brick);
        }
        brickBC[brick] = brickObject[brick]->GetComponent<engine::BoxCollider2D>();
    }

    SetSplashSize();
    BallsStatCalc();

    // Respawn of the owned balls: no price, no ownership change, no sound or spawn effect.
    ballSpawnFromGameStart = true;
    for (std::size_t kind = 0; kind < ballTypeCount.size(); ++kind) {
        // NewBall is not passed a kind, so the selection is set here before the calls. After the
        // loop it is left on the last kind.
        IntSelect::ballUpgradeSelect = static_cast<int>(kind);
        for (int owned = 0; owned < ballTypeCount[kind]; ++owned) {
            NewBall(false);
            // A count of 5 with room for 3 fails on the fourth call, when owned is 3, which is the
            // number the warning reports. Stopping here also keeps a damaged, enormous count from
            // looping for a very long time.
            if (!ballPicked) {
                // The kind's pool range is full: the rest of a (possibly damaged) count cannot spawn.
                engine::Log::Warning("Ball kind " + std::to_string(kind) + " owns " +
                                     std::to_string(ballTypeCount[kind]) + " balls; " +
                                     std::to_string(owned) + " fit the pool");
                break;
            }
        }
    }
    ballSpawnFromGameStart = false;

    ApplyTrailOptionToFireParticles();

    StartRoutine(kBallSpeedCheckerRoutine, BallSpeedCheckerFunction());

    CashIAPBonusCalc();

    CalculateMaxBalls();
    // The stats were already calculated once for the respawn. This second pass follows the cash
    // bonus and the ball limit.
    BallsStatCalc();
    CalculateWorldValue();
    CalculateMaxIdleTime();

    // The first check comes after a wait of 2 s, so the repairs further down are finished before a
    // tip can appear.
    StartRoutine(kHelpCheckerRoutine, HelpChecker());

    megaCashBallActiveBool = false;
    // Cleared before its routine starts, so a rate from the previous session is not carried over.
    cashPerSecReal = 0.0;
    StartRoutine(kCashPerSecRealRoutine, CalculateCashPerSecReal());

    // An infinite balance is caught by the cap test. NaN compares false with everything, so it
    // slips past both branches and needs the separate test below.
    if (cash < 0.0) {
        cash = 0.0;
        uiManager->CashUpdate();
        engine::Log::Info("Cash went negative");
    } else if (cash > kCashCap) {
        cash = kCashCap;
        engine::Log::Info("Cash over 9.99e307d");
    }
    if (std::isnan(cash)) {
        cash = kCashAfterNaN;
        engine::Log::Info("Cash detected NaN, reset");
    }

    // Makes sure the search below finds at least one kind, so bestBallUnlockedEver is assigned in
    // any case.
    ballFirstTimeUnlockBool[0] = true;
    // Searches from the highest kind down and stops at the first unlocked one: with kinds 0, 2 and
    // 5 unlocked the result is 5. The test comes before the decrement, so kind 0 is still visited
    // and the unsigned index does not wrap inside the body.
    for (std::size_t kind = ballFirstTimeUnlockBool.size(); kind-- > 0;) {
        if (ballFirstTimeUnlockBool[kind]) {
            bestBallUnlockedEver = static_cast<int>(kind);
            break;
        }
    }

    // Zero is treated as not set, so a limit already stored above it is kept.
    if (ScatterBallLimit == 0) {
        ScatterBallLimit = kDefaultScatterBallLimit;
    }

    Achievements* goals = Achievements::Instance();
    assert(goals != nullptr && "the scene needs its Achievements");
    if (goals->AchievementsList.empty()) {
        goals->AddAchievements_V_2_1_31();
    }
    // Checked on its own: a save from before the two later achievements holds the first eight only.
    if (goals->AchievementsList.size() == kFirstAchievementListSize) {
        goals->AddAchievements_V_2_1_69();
    }
    // Gives credit for progress made before the achievement was tracked. It acts only while the
    // stored progress is exactly 0, so a later start does not add the same totals again.
    const auto backFill = [goals](bool applies, int index, double progress) {
        if (!applies) {
            return;
        }
        const std::optional<double> stored = FirstLevelProgress(*goals, index);
        if (stored && *stored == 0.0) {
            goals->UpdateAchievement(progress, index);
        }
    };
    backFill(prestige->prestigeCount > 0, kAchievementPrestiges,
             static_cast<double>(prestige->prestigeCount));
    backFill(cards->cardsBoughtTotal > 0, kAchievementCardsBought,
             static_cast<double>(cards->cardsBoughtTotal));
    // Kinds that are not unlocked are left out, even if they have levels stored.
    int speedLevels = 0;
    int powerLevels = 0;
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        if (ballData->ballUnlocked[kind]) {
            speedLevels += ballSpeedLevel[kind];
            powerLevels += ballPowerLevel[kind];
        }
    }
    backFill(true, kAchievementSpeedLevels, static_cast<double>(speedLevels));
    backFill(true, kAchievementPowerLevels, static_cast<double>(powerLevels));
    if (InGameNotifications* badges = InGameNotifications::Instance()) {
        badges->CheckAchievementsPendingRewardsNotifications();
    }

    // Re-sync the first eight achievements with the current table when its thresholds changed; the
    // levels-gained achievement's first threshold tells an outdated table.
    const std::vector<Achievement> fresh = Achievements::GetAchievements_V_2_1_31();
    std::vector<Achievement>& stored = goals->AchievementsList;
    // The sizes are tested before the index is used, so a short list skips the re-sync and does
    // not read past its end.
    if (stored.size() >= kFirstAchievementListSize && fresh.size() >= kFirstAchievementListSize &&
        stored[kAchievementLevelsGained].Value[0] != fresh[kAchievementLevelsGained].Value[0]) {
        for (std::size_t index = 0; index < kFirstAchievementListSize; ++index) {
            Achievement& achievement = stored[index];
            achievement.Description = fresh[index].Description;
            // Texts and thresholds come from the current table, while the player's progress and
            // completed levels are kept and then fitted to the new thresholds.
            for (std::size_t level = 0; level < Achievement::kLevels; ++level) {
                achievement.Value[level] = fresh[index].Value[level];
                achievement.Title = fresh[index].Title;
                // Progress of 120 against a new threshold of 100 becomes 100 and the level is
                // marked complete. A level completed earlier stays complete even if its threshold
                // rose, and its progress moves to the new value.
                if (achievement.Progress[level] > achievement.Value[level] || achievement.Complete[level]) {
                    achievement.Progress[level] = achievement.Value[level];
                    achievement.Complete[level] = true;
                    // Levels are visited in rising order, so a raised CurrentLevel can match again
                    // on the next pass. With CurrentLevel 1 and levels 0 to 2 finished, it goes to
                    // 2 and then to 3.
                    if (static_cast<int>(level) == achievement.CurrentLevel) {
                        ++achievement.CurrentLevel;
                    }
                }
            }
        }
    }

    goals->FixBugs();

    if (PrestigeCurrencyDouble < 0.0) {
        PrestigeCurrencyDouble = 0.0;
    }

    CalculateShieldBrickDmgModifier();
    StageCompleteBonusCalc();

    // These routines start only after the balls are back, the cash is repaired and the shield and
    // stage bonus numbers are calculated.
    StartRoutine(kPassiveIncomeRoutine, PassiveIncome());
    StartRoutine(kBrickFireDamageRoutine, BrickFireDamage());
    StartRoutine(kBrickFireSpawnToNearestRoutine, BrickFireSpawnToNearest());
    StartRoutine(kBrickPoisonDamageRoutine, BrickPoisonDamage());
    StartRoutine(kBrickPoisonSpawnToNearestRoutine, BrickPoisonSpawnToNearest());

    email->AddEmailsList();
    showVisualEffects->CheckButtonsVisibility();

    bugsFix->BugsFixFunction();

    // Does its work once per save; on later starts its flag makes it return at once.
    AddNewBallBadges();

    goals->ChangeCashMissionValues();

    // The mark on the settings button stays lit until the settings have been viewed.
    if (email->SettingsButtonNotification_Image != nullptr) {
        email->SettingsButtonNotification_Image->SetActive(!email->SettingsViewed);
    }

    perks->PerkTierCheck();

    levelsPerSecond->StartGame();

    const int specialised = cards->ballSpecializationInt;
    const bool specialisedInRange = specialised >= 0 && static_cast<std::size_t>(specialised) < kKinds;
    if (!specialisedInRange) {
        engine::Log::Warning("Specialised ball kind out of range: " + std::to_string(specialised) +
                             "; using the Basic ball");
    }
    // The range test comes first, so IsBallUnlocked is not asked about a kind that does not exist.
    // The icon is changed only together with the fallback; a valid choice keeps the one it has.
    if (!specialisedInRange || !ballData->IsBallUnlocked(specialised)) {
        cards->ballSpecializationInt = kBasicKind;
        if (cards->topIconBallSpecializationImage != nullptr && selectBallsSkin != nullptr) {
            cards->topIconBallSpecializationImage->sprite = selectBallsSkin->GetSkin(kBasicKind);
        }
    }

    const TopBarAnchors& anchors = cameraCutOut ? kCutOutAnchors : kPlainAnchors;
    Anchor(LevelBar_Object, anchors.levelBar);
    Anchor(LevelNumber_Object, anchors.levelNumber);
    Anchor(NewPerkButton_Object, anchors.newPerkButton);
}

// With an orthographic size of 10 on a 1080 x 1920 screen the world is 20 high and 20 / 1920 *
// 1080 = 11.25 wide, an aspect of 0.5625. The casts keep the division in floating point.
void Main::ScreenCalcs() {
    const engine::Camera& camera = GetEngine().GetCamera();
    worldScreenHeight = camera.OrthographicSize() * 2.0f;
    worldScreenWidth = worldScreenHeight / static_cast<float>(camera.PixelHeight()) *
                       static_cast<float>(camera.PixelWidth());
    aspectRatio = worldScreenWidth / worldScreenHeight;
}

void Main::SetUpWalls() {
    engine::Camera& camera = GetEngine().GetCamera();
    // Height over width, the inverse of aspectRatio. It comes straight from the pixels, so the
    // camera size does not affect it.
    const float ratio = static_cast<float>(camera.PixelHeight()) / static_cast<float>(camera.PixelWidth());
    // Stays empty for ordinary screens, which keep the camera size and the piece heights set in
    // the scene.
    std::optional<ThinLayout> layout;
    if (ratio > kSuperThinRatio) {
        engine::Log::Info("Screen is super thin");
        layout = kSuperThinLayout;
    } else if (ratio > kThinRatio) {
        engine::Log::Info("Screen is thin");
        layout = kThinLayout;
    }
    if (layout) {
        // Has to come before the side pieces are placed, since a viewport point maps to a
        // different world position once the camera size changes.
        camera.SetOrthographicSize(layout->cameraSize);
        PlaceAt(LaserShooter, layout->laserShooterY);
        PlaceAt(BottomGradient, layout->bottomGradientY);
        PlaceAt(BottomWall, layout->bottomWallY);
        PlaceAt(TopGradient, layout->topGradientY);
        PlaceAt(TopWall, layout->topWallY);
    }

    // The inset set does not meet a thin layout: an aspect of 0.73 is a ratio of about 1.37, well
    // below the thin limit of 2.05.
    const SidePiecePoints& points = aspectRatio >= kTabletAspect ? kInsetSidePieces : kEdgeSidePieces;
    // The engine takes the world z back from a viewport point: the plane this far in front of the camera.
    const float planeZ = camera.Position().z + kSidePieceDepth;
    // With a camera at z = -10 the plane is at z = 0. Pieces the scene does not have are skipped.
    const auto place = [&camera, planeZ](engine::GameObject* object, engine::Vector2 viewport) {
        if (object != nullptr) {
            object->GetTransform().SetPosition(camera.ViewportToWorldPoint({viewport.x, viewport.y, planeZ}));
        }
    };
    place(wallLeft, points.wallLeft);
    place(wallRight, points.wallRight);
    place(lowerLeftCorner, points.lowerLeftCorner);
    place(lowerRightCorner, points.lowerRightCorner);
}

void Main::AddNewBallBadges() {
    assert(challenge != nullptr && "AddNewBallBadges needs the challenges");
    // The grant adds to the stored badges, so running it twice would give them twice.
    if (ProportionalBallBadgesCheck) {
        return;
    }
    int badges = 0;
    for (std::size_t kind = 0; kind < kProportionalKind; ++kind) {
        badges += challenge->resourceBadges[kind];
    }
    // Ten badges give nothing, 11 give 1 and 25 give 2, as the integer division drops the rest.
    // The badges that were counted are not taken away.
    if (badges > kBadgesBeforeProportionalGrant) {
        challenge->resourceBadges[kProportionalKind] += badges / kBadgesPerProportionalBadge;
    }
    // Set even when nothing was granted, so badges earned later do not trigger this grant.
    ProportionalBallBadgesCheck = true;
}

// Empties the playfield and zeroes the per-world ball numbers, while lifetime totals are left
// alone. The owned counts are cleared too, so a respawn from ballTypeCount after this brings back
// no balls.
void Main::ClearToLoad() {
    for (std::size_t slot = 0; slot < ballObject.size(); ++slot) {
        // The ball objects are used without a null test, unlike the lists handled by switchOff, so
        // the pool must be complete.
        ballObject[slot]->SetActive(false);
        if (slot < ball.size() && ball[slot] != nullptr) {
            ball[slot]->StopAllProcess();
        }
    }

    const auto switchOff = [](const std::vector<engine::GameObject*>& objects) {
        for (engine::GameObject* object : objects) {
            if (object != nullptr) {
                object->SetActive(false);
            }
        }
    };
    switchOff(brickObject);
    switchOff(splashObject);
    switchOff(poisonSplashObject);
    switchOff(bombSplashObject);

    // Clears the flags but keeps the length, so brick indices remain valid.
    shieldBrickBool.assign(shieldBrickBool.size(), false);
    if (stages != nullptr) {
        switchOff(stages->shieldBrickIcons);
    }

    if (uiManager != nullptr && uiManager->topIconAd != nullptr && uiManager->topIconAd->ActiveSelf()) {
        uiManager->topIconAd->SetActive(false);
    }

    // The total and the counts per kind are cleared together, because they describe the same
    // balls.
    ballCount = 0;
    // One index runs through five arrays here, so the others need at least as many entries as
    // ballSpeedLevel.
    for (std::size_t kind = 0; kind < ballSpeedLevel.size(); ++kind) {
        ballTypeCount[kind] = 0;
        ballSpeedLevel[kind] = 0;
        ballPowerLevel[kind] = 0;
        ballDamageDealtThisWorld[kind] = 0.0;
    }
    damageCausedByPoisonDecayThisWorld = 0.0;
}

void Main::OnApplicationPause(bool pause) {
    if (pause) {
        // Taken before the save so that the saved state can hold it. IdleCalcs measures the
        // absence from this date.
        oldDate = GetEngine().GetClock().Now();
        engine::Log::Info("Saving old date = " + oldDate.ToString());
        if (SaveLoad* manager = saveLoad != nullptr ? saveLoad : SaveLoad::Instance()) {
            manager->Save(false);
        }
        if (notifications != nullptr) {
            notifications->NewPushNotificationScheduled();
        }
    } else {
        SaveLoad* manager = saveLoad != nullptr ? saveLoad : SaveLoad::Instance();
        // The flag works once: when it is set, this resume skips IdleCalcs and clears it, so the
        // next resume calculates again. Without the skip, an absence already handled during
        // loading would be paid a second time.
        if (manager != nullptr && manager->idleCalcFromSaveLoadBool) {
            manager->idleCalcFromSaveLoadBool = false;
        } else {
            engine::Log::Info("Idle Calcs from pause");
            // IdleCalcs reads oldDate but does not move it forward, so it relies on the pause
            // branch having stored a new date since the last calculation.
            IdleCalcs();
            if (notifications != nullptr) {
                notifications->CancelNotifications();
            }
        }
    }
    // Told about both pause and resume, after the save or the earnings are done.
    if (ads != nullptr) {
        ads->NotifyApplicationPause(pause);
    }
}

}  // namespace game
