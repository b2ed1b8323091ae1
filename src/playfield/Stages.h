// Stages: the stage builder, a plain scene component (one per scene; others reach it through their `stages`
// field). It fills the layout and brick-kind tables, picks the layout of the next stage and whether it is
// golden, and builds a stage: base hit points from the level, the layout's bricks placed and switched on
// with their hit points, cash value and special flags (bomb, cash, poisoned, shield, gem), the background
// for an ordinary or a golden level, and the ball spawn point. It also keeps the stage timer. The bricks'
// state lives in Main's per-brick arrays; damage, payouts and the level advance belong to Main.
//
// Routines run in scaled game time: "StageTimer" counts the current stage in steps of 0.2 s, the end of a
// build clears `stageLoading` 0.02 s later, and the first gem's tip opens 0.3 s after the build. Chances are
// percent (per mille for the gem chance) and compared in single precision with integer rolls; the time
// since the last gem brick comes from the engine's device clock (local time).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "playfield/StageLayouts.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Cards;
class GoldenLevelController;
class Main;
class Prestige;
class Tickets;
class UIManager;

class Stages : public engine::ComponentOf<Stages> {
public:
    static constexpr int kLayoutCount = StageLayouts::kLayoutCount;
    static constexpr int kKindCount = StageLayouts::kKindCount;

    // Routine names.
    static constexpr std::string_view kStageTimerRoutine = "StageTimer";
    static constexpr std::string_view kSetStageEndDelayRoutine = "SetStageEndDelay";
    static constexpr std::string_view kFirstGemFunctionRoutine = "FirstGemFunction";

    // Timing (scaled seconds).
    static constexpr float kStageTimerStep = 0.2f;
    static constexpr double kStageEndDelaySeconds = 0.02;
    static constexpr double kFirstGemTipDelaySeconds = 0.3;

    // Hit points of a brick per kind, in base hit points: green 1, blue 2, pink 25.
    static constexpr std::array<double, kKindCount> kKindHitpointFactor{1.0, 2.0, 25.0};
    // Shields: at most this many per stage; the icon stands this far above its brick (world units).
    static constexpr int kMaxShieldBricks = 5;
    static constexpr float kShieldIconOffsetY = 0.38f;
    // The first world's level 3 puts the gem in brick 84 of layout 3 and explains it with tip term 30.
    static constexpr double kFirstGemLevel = 3.0;
    static constexpr int kFirstGemBrick = 84;
    static constexpr int kFirstGemTipTerm = 30;
    // Brick labels: font size 18 below 10000 base hit points, 16 from there on.
    static constexpr double kSmallLabelHitpoints = 10000.0;
    static constexpr int kLargeLabelFontSize = 18;
    static constexpr int kSmallLabelFontSize = 16;
    // From this level on the base hit points grow by 1.4 per further 100000 levels, within caps.
    static constexpr double kGrowthLevel = 300000.0;

    // Base hit points of a stage at `level` in a world after `prestigeCount` prestiges: level^e, times the
    // factor of every level threshold reached, times the growth factor from level 300000 on (capped at
    // 9e201, the product at 9.99e307).
    static double BaseBrickHitpoints(double level, int prestigeCount);
    // Shield chance (percent) at `level` after `prestigeCount` prestiges, without the No Shields ticket.
    static float ShieldChanceForLevel(double level, int prestigeCount);
    // Gem chance (per mille) with `secondsSinceLastGem` since the last gem brick, after `prestigeCount`
    // prestiges; single precision.
    static float GemChanceFor(double secondsSinceLastGem, int prestigeCount);

    // The tables start as Initialization writes them.
    Stages();

    // Stops this component's routines, writes the layout and kind tables, builds the current stage (a
    // layout number outside 0 to 22 is logged and replaced by 0) and starts "StageTimer". Called after a
    // load, on a new game and when a stage is loaded by number.
    void Initialization();
    // Builds the stage of layout `stageSelectInt` at Main's currentLevel.
    void SetStage();
    // Chooses `stageSelectInt` for the level just reached (the first world's levels 2 to 6 have fixed
    // layouts) and rolls whether the stage is golden.
    void PickRandomStage();
    // Turns one brick of the current stage into the gem brick: brick 84 at level 3 when the layout uses it,
    // else a uniform pick among the active green and blue bricks without a cash, bomb or shield flag; when
    // there is none, no brick becomes the gem brick.
    void GemBrickSpawn();
    // Places every brick that layout `stageSelectInt` uses (local positions in the bricks' parent space); it
    // switches no brick on or off. A number outside 0 to 22 places nothing.
    void StageSelect();

    // Routines, started under the names above.
    engine::Routine SetStageEndDelay();
    engine::Routine FirstGemFunction();
    engine::Routine StageTimer();

    // Scene references.
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    Prestige* prestige = nullptr;
    Cards* cards = nullptr;
    GoldenLevelController* goldenLevelController = nullptr;
    Tickets* tickets = nullptr;

    int stageSelectInt = 0;  // current layout, 0 to 22; saved
    // The size the scene builds the pink bricks at (scene value); the pink row of the scales below.
    engine::Vector2 pinkBrickScale{1.0f, 1.0f};
    // Per brick kind: local scale and collider size (written by Initialization; the pink scale is the one
    // the scene builds the pink bricks at).
    std::array<float, kKindCount> brickXScale{};
    std::array<float, kKindCount> brickYScale{};
    std::array<float, kKindCount> brickColliderX{};
    std::array<float, kKindCount> brickColliderY{};
    double baseBrickHitpoints = 0.0;  // a green brick's full hit points in the current stage
    // Per layout: green, blue and pink brick counts and the ball spawn point (written by Initialization).
    std::array<int, kLayoutCount> stageType0BrickCount{};
    std::array<int, kLayoutCount> stageType1BrickCount{};
    std::array<int, kLayoutCount> stageType2BrickCount{};
    std::array<engine::Vector2, kLayoutCount> stageSpawnPoint{};
    bool stageLoading = false;                             // a stage is being built, and for 0.02 s after
    bool gemBool = false;                                  // the current stage gets a gem brick
    float gemChance = 0.0f;                                // per mille
    engine::Color goldenColor;                             // background of a golden level (scene)
    std::array<engine::Color, kLayoutCount> stageColor{};  // background per layout (scene)
    engine::SpriteRenderer* BGGradientBottomSR = nullptr;
    engine::SpriteRenderer* BGGradientTopSR = nullptr;
    int stagesCoded = kLayoutCount;
    int randomInt = 0;                                  // the last roll of a build
    float shieldBrickChance = 0.0f;                     // percent, for blue and pink bricks
    std::vector<engine::GameObject*> shieldBrickIcons;  // at least 5 (scene)
    int shieldBricksSpawned = 0;                        // shield bricks in play, 0 to 5
    bool shieldBrickFirstTimeBool = false;              // the shield-brick panel was shown once; saved
    // Stage skips of the level advance.
    float stageSkipChance = 0.0f;  // percent
    int stagesSkipped = 0;
    bool stageSkipCheckBool = false;
    double stagesSkippedValue = 0.0;
    float stagesSkippedThisWorld = 0.0f;  // older saves' counters, folded into the next two at load
    float stagesSkippedTotal = 0.0f;
    double stagesSkippThisWorld = 0.0;
    double stagesSkippTotal = 0.0;
    float stageTimer = 0.0f;  // seconds in the current stage, in steps of 0.2 s

private:
    // Writes the tables above from StageLayouts.
    void WriteTables();
    // Replaces a layout number outside 0 to 22 by 0, with a warning.
    void ValidateStageSelect();
    // Gives every brick label one font size by the base hit points.
    void SetBrickLabelSize();
    // Shield chance of this build, the No Shields ticket included.
    float CurrentShieldChance() const;
    // The cards that mark bricks while a stage is built: whether each is active and its benefit (percent)
    // at its current level. Read once per build.
    struct MarkingCards {
        bool bombActive = false;
        float bombBenefit = 0.0f;
        bool poisonActive = false;
        float poisonBenefit = 0.0f;
    };
    MarkingCards ReadMarkingCards() const;
    // Card `card`'s benefit at its current level; a level without a benefit counts as 0, with a warning.
    float CardBenefit(int card) const;
    // Switches on brick `brickInt` of `kind` and gives it hit points, value and flags.
    void SetUpBrick(int brickInt, int kind, const MarkingCards& markingCards);
    // Makes brick `brickInt` the gem brick: clears its other marks, hides its label, leaves the bricks-left
    // count without it.
    void SetGemBrick(int brickInt);
    int CurrentPrestigeCount() const;
};

}  // namespace game
