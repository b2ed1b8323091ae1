/*
 * Builds a stage on the brick pool: it places the bricks of the chosen layout, gives them hit
 * points, value and special flags, and may turn one into the gem brick. PickRandomStage writes
 * stageSelectInt and main->goldenLevel, and SetStage only reads them, so the pick must come first
 * when a new layout is wanted. Within SetStage the order matters: base hit points and chances,
 * then positions, then SetUpBrick for each used brick, then the gem, then the sprites. The static
 * functions hold the level and prestige formulas. Timed routines end the loading state, show the
 * first gem tip and count the stage time.
 */
#include "playfield/Stages.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Tickets.h"
#include "collection/TicketsType_Enum.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/BoxCollider2D.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "playfield/GoldenLevelController.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

// A level threshold of the base hit points and the factor it brings once reached. Factors written as
// single-precision literals are single-precision constants widened to double.
struct HitpointThreshold {
    double level;
    double factor;
};

// Rows must stay in ascending level order, because the loop in BaseBrickHitpoints stops at the
// first level not reached. The factors multiply up: level 150 gets 1.2 * 1.25 * 1.4 = 2.1.
constexpr HitpointThreshold kHitpointThresholds[] = {
    {75.0, 1.2f},    {100.0, 1.25},   {150.0, 1.4f},   {200.0, 1.5},   {250.0, 1.6f},   {300.0, 1.7f},
    {400.0, 1.8f},   {500.0, 2.0},    {750.0, 2.5},    {1000.0, 2.5},  {1500.0, 2.5},   {2500.0, 3.0},
    {5000.0, 3.0},   {7500.0, 3.5},   {10000.0, 3.5},  {15000.0, 4.0}, {20000.0, 4.0},  {25000.0, 4.0},
    {30000.0, 4.0},  {40000.0, 4.0},  {50000.0, 4.0},  {75000.0, 4.0}, {100000.0, 5.0}, {125000.0, 6.0},
    {150000.0, 7.0}, {175000.0, 8.0}, {200000.0, 9.0},
};

// Level exponent of the base hit points: the first world, one or two prestiges, three or more.
constexpr double kFirstWorldExponent = 1.25;
// The f suffix matters: 1.29f widened to double differs slightly from 1.29, so dropping it would
// shift the hit points of every level above 1.
constexpr double kEarlyWorldExponent = 1.29f;
constexpr double kLaterWorldExponent = 1.32f;

// Growth beyond the thresholds: 1.4 per 100000 levels above 200000, capped.
constexpr double kGrowthBase = 1.4;
constexpr double kGrowthOffsetLevels = 200000.0;
constexpr double kGrowthStepLevels = 100000.0;
constexpr double kGrowthCap = 9e201;
// Just below the largest double (about 1.8e308), so a capped result is still a finite number.
constexpr double kHitpointCap = 9.99e307;

// Shield chance (percent) by level once the first world is done: below each level the chance of its row.
struct ShieldBand {
    double belowLevel;
    float chance;
};
// The upper bound is exclusive and rows ascend: level 599 gives 0, level 600 gives 1, and level
// 30000 passes every row and gets kTopShieldChance.
constexpr ShieldBand kShieldBands[] = {
    {600.0, 0.0f}, {1300.0, 1.0f}, {2500.0, 2.0f}, {7500.0, 3.0f}, {15000.0, 4.0f}, {30000.0, 5.0f},
};
constexpr float kTopShieldChance = 6.0f;

// Gem chance (per mille) by the time since the last gem brick, then a factor by the prestige count.
constexpr double kLongGemWaitSeconds = 1200.0;
constexpr double kShortGemWaitSeconds = 300.0;
constexpr float kLongWaitGemChance = 200.0f;
constexpr float kShortWaitGemChance = 100.0f;
constexpr float kNoWaitGemChance = 20.0f;
// Both first-world factors apply together, 1.2 * 0.5 = 0.6, so the chances become 120, 60 and 12
// per mille.
constexpr float kFirstWorldGemFactor = 1.2f;
constexpr float kFirstWorldGemHalving = 0.5f;

// The first world's levels 2 to 6 always use these layouts (entry = level - 2).
constexpr int kFirstWorldLayouts[] = {7, 3, 4, 5, 1};
constexpr double kFirstFixedLevel = 2.0;
constexpr double kLastFixedLevel = 6.0;

// Rolls: per brick 0 to 99, the gem 0 to 999.
constexpr int kPercentRoll = 100;
constexpr int kPerMilleRoll = 1000;

bool FirstWorld(int prestigeCount) {
    return prestigeCount < 1;
}

}  // namespace

// Raises the level to an exponent chosen by the prestige count, then multiplies in every threshold
// reached. Example for level 100 in the first world: 100^1.25 is about 316.2, times 1.2 (level 75)
// and 1.25 (level 100) gives about 474.3.
double Stages::BaseBrickHitpoints(double level, int prestigeCount) {
    const double exponent = FirstWorld(prestigeCount) ? kFirstWorldExponent
                            : prestigeCount <= 2      ? kEarlyWorldExponent
                                                      : kLaterWorldExponent;
    double hitpoints = std::pow(level, exponent);
    for (const HitpointThreshold& threshold : kHitpointThresholds) {
        // A level equal to the threshold counts as reached.
        if (level < threshold.level) {
            break;
        }
        hitpoints *= threshold.factor;
    }
    if (level >= kGrowthLevel) {
        // The exponent is held at 1 or more, so growth never falls below 1.4. Level 500000 gives
        // (500000 - 200000) / 100000 = 3, and 1.4^3 = 2.744.
        double growth =
            std::pow(kGrowthBase, std::max(1.0, (level - kGrowthOffsetLevels) / kGrowthStepLevels));
        if (growth > kGrowthCap || std::isinf(growth)) {
            growth = kGrowthCap;
        }
        hitpoints *= growth;
        // The product can overflow to infinity even though growth is capped, so it needs a cap of
        // its own.
        if (hitpoints > kHitpointCap || std::isinf(hitpoints)) {
            hitpoints = kHitpointCap;
        }
    }
    return hitpoints;
}

float Stages::ShieldChanceForLevel(double level, int prestigeCount) {
    if (FirstWorld(prestigeCount)) {
        return 0.0f;
    }
    for (const ShieldBand& band : kShieldBands) {
        if (level < band.belowLevel) {
            return band.chance;
        }
    }
    return kTopShieldChance;
}

// The wait picks the base chance and the prestige count scales it. After 1200 seconds or more with
// one prestige it is 200 * 1.05 = 210 per mille; from ten prestiges on it is 200 * 0.5 = 100.
float Stages::GemChanceFor(double secondsSinceLastGem, int prestigeCount) {
    float chance = secondsSinceLastGem >= kLongGemWaitSeconds    ? kLongWaitGemChance
                   : secondsSinceLastGem >= kShortGemWaitSeconds ? kShortWaitGemChance
                                                                 : kNoWaitGemChance;
    if (FirstWorld(prestigeCount)) {
        chance *= kFirstWorldGemFactor;
        chance *= kFirstWorldGemHalving;
    } else if (prestigeCount == 1) {
        chance *= 1.05f;
    } else if (prestigeCount == 2) {
        chance *= 0.85f;
    } else if (prestigeCount <= 9) {
        chance *= 0.65f;
    } else {
        chance *= 0.5f;
    }
    return chance;
}

Stages::Stages() {
    WriteTables();
}

void Stages::Initialization() {
    // This must come before SetStage, which starts routines of its own: stopping them afterwards
    // would also stop SetStageEndDelay and leave stageLoading true. It also ends an earlier
    // StageTimer, whose loop has no exit.
    StopAllRoutines();
    WriteTables();
    ValidateStageSelect();
    SetStage();
    StartRoutine(kStageTimerRoutine, StageTimer());
}

// Rebuilds the whole stage from main->currentLevel, stageSelectInt and main->goldenLevel. The pool
// is reused, so everything left from the previous stage is hidden or reset before the new bricks
// are set up.
void Stages::SetStage() {
    assert(main != nullptr && uiManager != nullptr && cards != nullptr && prestige != nullptr &&
           tickets != nullptr);
    assert(main->brickObject.size() >= static_cast<std::size_t>(StageLayouts::kMinimumBrickPool));
    // stageSelectInt indexes the colour, spawn point and count tables below without a further
    // check, so it has to be a valid layout from here on.
    ValidateStageSelect();
    stageLoading = true;

    for (engine::GameObject* area : main->splashObject) {
        area->SetActive(false);
    }
    for (engine::GameObject* area : main->poisonSplashObject) {
        area->SetActive(false);
    }
    for (engine::GameObject* icon : shieldBrickIcons) {
        icon->SetActive(false);
    }

    const double level = main->currentLevel;
    const int prestigeCount = CurrentPrestigeCount();
    // SetBrickLabelSize and SetUpBrick both read this field, so it is set before either runs.
    baseBrickHitpoints = BaseBrickHitpoints(level, prestigeCount);
    if (level >= kGrowthLevel) {
        engine::Log::Info("BASE BRICK HIT POINTS: ++++++++++++++++++++++++ " +
                          engine::NumberFormat::ToString(baseBrickHitpoints));
    }
    main->CalculateCashBrickStats();
    SetBrickLabelSize();

    // SetUpBrick adds to the active count and the hit point total brick by brick, so they start
    // from zero here. shieldBricksSpawned restarts too, as it is also the index of the next free
    // shield icon.
    main->bricksActiveCount = 0;
    main->brickHitpointsTotal = 0.0;
    main->brickValueTotal = 0.0;
    shieldBricksSpawned = 0;
    shieldBrickChance = CurrentShieldChance();

    // The whole pool is switched off, not just the last stage's bricks; SetUpBrick switches on the
    // ones this layout uses.
    for (engine::GameObject* brick : main->brickObject) {
        brick->SetActive(false);
    }
    // Positions come before SetUpBrick, which reads a brick's world position to place its shield
    // icon.
    StageSelect();

    if (main->goldenLevel) {
        if (BGGradientBottomSR != nullptr && BGGradientTopSR != nullptr) {
            BGGradientBottomSR->color = goldenColor;
            BGGradientTopSR->color = goldenColor;
        }
        if (goldenLevelController != nullptr) {
            goldenLevelController->Play();
        }
    } else {
        if (BGGradientBottomSR != nullptr && BGGradientTopSR != nullptr) {
            BGGradientBottomSR->color = stageColor[stageSelectInt];
            BGGradientTopSR->color = stageColor[stageSelectInt];
        }
        if (goldenLevelController != nullptr) {
            goldenLevelController->Stop();
        }
    }

    const engine::Vector2 spawn = stageSpawnPoint[stageSelectInt];
    main->spawnPoint->SetPosition({spawn.x, spawn.y, 0.0f});

    const int greenCount = stageType0BrickCount[stageSelectInt];
    const int blueCount = stageType1BrickCount[stageSelectInt];
    const int pinkCount = stageType2BrickCount[stageSelectInt];
    // The cards are read once per stage, so a card level without a benefit logs one warning rather
    // than one per brick.
    const MarkingCards markingCards = ReadMarkingCards();
    for (int i = 0; i < greenCount; ++i) {
        SetUpBrick(i, StageLayouts::kGreen, markingCards);
    }
    for (int i = greenCount; i < greenCount + blueCount; ++i) {
        SetUpBrick(i, StageLayouts::kBlue, markingCards);
    }
    for (int i = StageLayouts::kFirstPinkBrick; i < StageLayouts::kFirstPinkBrick + pinkCount; ++i) {
        SetUpBrick(i, StageLayouts::kPink, markingCards);
    }
    uiManager->UpdateAllBrickText();

    // Without this reset a gem from the previous stage would carry over, since the second branch
    // below spawns a gem brick whenever gemBool is set.
    gemBool = false;
    // At the first gem level the gem is certain in the first world: the routine sets gemBool ahead
    // of its wait, and the roll below is limited to higher levels, so the second branch places the
    // brick.
    if (FirstWorld(prestigeCount) && level == kFirstGemLevel) {
        StartRoutine(kFirstGemFunctionRoutine, FirstGemFunction());
    }
    const double secondsSinceLastGem = (GetEngine().GetClock().Now() - main->gemBrickLastDate).TotalSeconds();
    gemChance = GemChanceFor(secondsSinceLastGem, prestigeCount);
    randomInt = GetEngine().GetRandom().Range(0, kPerMilleRoll);
    if (gemChance >= static_cast<float>(randomInt) && level > kFirstGemLevel) {
        gemBool = true;
        GemBrickSpawn();
    } else if (gemBool) {
        GemBrickSpawn();
    }

    // Sprites are checked only now because GemBrickSpawn can still change a brick's flags after
    // SetUpBrick. Numbers between the small bricks and 190 are not in use and are skipped.
    for (int i = 0; i < greenCount + blueCount; ++i) {
        main->BrickSpriteCheck(i);
    }
    for (int i = StageLayouts::kFirstPinkBrick; i < StageLayouts::kFirstPinkBrick + pinkCount; ++i) {
        main->BrickSpriteCheck(i);
    }
    main->StageCompleteBonusCalc();

    stageTimer = 0.0f;
    StartRoutine(kSetStageEndDelayRoutine, SetStageEndDelay());
}

// Chooses the next layout and whether the stage is golden. It builds nothing; SetStage does that
// from the values written here.
void Stages::PickRandomStage() {
    assert(main != nullptr && prestige != nullptr);
    engine::Random& random = GetEngine().GetRandom();
    int layout = random.Range(0, stagesCoded);
    const double level = main->currentLevel;
    // The whole-number test keeps a fractional level such as 2.5 from being cut down to a table
    // index. Level 4 gives index 4 - 2 = 2, which is layout 4.
    if (FirstWorld(CurrentPrestigeCount()) && level >= kFirstFixedLevel && level <= kLastFixedLevel &&
        level == std::floor(level)) {
        layout = kFirstWorldLayouts[static_cast<int>(level - kFirstFixedLevel)];
    }
    stageSelectInt = layout;

    const int roll = random.Range(0, kPercentRoll);
    // The comparison is strict, so a benefit of 0 never gives a golden level, and a benefit of 5
    // does so on rolls 0 to 4, 5 in 100.
    main->goldenLevel = prestige->prestigeRewardBenefit[kBadgeGoldenLevelChance] > static_cast<float>(roll);
}

// Needs the bricks already set up, as it reads their active state and flags. Pink bricks are never
// considered, because only the green and blue numbers from 0 up are scanned.
void Stages::GemBrickSpawn() {
    assert(main != nullptr);
    if (!StageLayouts::IsLayout(stageSelectInt)) {
        return;
    }
    const int smallCount = stageType0BrickCount[stageSelectInt] + stageType1BrickCount[stageSelectInt];
    // The first gem goes to a fixed brick without looking at its flags; SetGemBrick clears cash
    // and bomb. A layout too small to have that brick falls through to the random pick.
    if (main->currentLevel == kFirstGemLevel && kFirstGemBrick < smallCount) {
        SetGemBrick(kFirstGemBrick);
        return;
    }
    // Only an active green or blue brick without a cash, bomb or shield flag can hold the gem; a stage
    // without one gets no gem brick.
    std::vector<int> eligible;
    eligible.reserve(static_cast<std::size_t>(smallCount));
    for (int i = 0; i < smallCount; ++i) {
        if (main->brickObject[i]->ActiveSelf() && !main->brickCashBool[i] && !main->brickBombBool[i] &&
            !main->shieldBrickBool[i]) {
            eligible.push_back(i);
        }
    }
    if (eligible.empty()) {
        engine::Log::Info("No brick of this stage can hold the gem.");
        return;
    }
    // The roll picks a place in the list, not a brick number: with eligible bricks 2, 5 and 9, a
    // roll of 1 gives brick 5.
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(eligible.size()));
    SetGemBrick(eligible[static_cast<std::size_t>(pick)]);
}

// Only moves bricks and leaves them inactive. Each kind fills consecutive numbers: with 10 green
// bricks the blue ones start at 10, while the pink ones start at 190.
void Stages::StageSelect() {
    assert(main != nullptr);
    if (!StageLayouts::IsLayout(stageSelectInt)) {
        return;
    }
    for (int kind = 0; kind < kKindCount; ++kind) {
        int brickInt = StageLayouts::FirstBrickNumber(stageSelectInt, kind);
        for (const StageLayouts::Brick& brick : StageLayouts::Bricks(stageSelectInt, kind)) {
            assert(static_cast<std::size_t>(brickInt) < main->brickObject.size());
            main->brickObject[brickInt]->GetTransform().SetLocalPosition({brick.x, brick.y, 0.0f});
            ++brickInt;
        }
    }
}

engine::Routine Stages::SetStageEndDelay() {
    co_await engine::Wait(kStageEndDelaySeconds);
    stageLoading = false;
    // The panel waits until the stage has finished loading, and opens only once: the flag is set
    // as soon as it has been shown.
    if (!shieldBrickFirstTimeBool && shieldBricksSpawned >= 1) {
        uiManager->ShieldBrickPanelOpen();
        shieldBrickFirstTimeBool = true;
    }
}

engine::Routine Stages::FirstGemFunction() {
    // This has to stay ahead of the wait, because SetStage tests gemBool right after starting the
    // routine.
    gemBool = true;
    co_await engine::Wait(kFirstGemTipDelaySeconds);
    if (uiManager->tipPanel != nullptr) {
        uiManager->tipPanel->Open();
    }
    uiManager->TipPanelStart();
    if (uiManager->tipPanelText != nullptr) {
        uiManager->tipPanelText->text = GetEngine().GetLocalization().Get(kFirstGemTipTerm);
    }
}

engine::Routine Stages::StageTimer() {
    for (;;) {
        // Time is counted in steps of kStageTimerStep, added at the start of each step, so the
        // value is no finer than one step. SetStage sets it back to 0 without restarting the loop.
        stageTimer += kStageTimerStep;
        co_await engine::Wait(kStageTimerStep);
    }
}

// Runs in the constructor and again in Initialization, so anything written into these tables
// between the two is replaced.
void Stages::WriteTables() {
    stagesCoded = kLayoutCount;
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        const StageLayouts::Layout& data = StageLayouts::GetLayout(layout);
        stageType0BrickCount[layout] = data.greenCount;
        stageType1BrickCount[layout] = data.blueCount;
        stageType2BrickCount[layout] = data.pinkCount;
        stageSpawnPoint[layout] = data.spawnPoint;
    }
    // This loop also fills the pink scales, so the two pink lines after it must stay last or the
    // scene's size would be lost.
    for (int kind = 0; kind < kKindCount; ++kind) {
        const StageLayouts::KindShape& shape = StageLayouts::GetKindShape(kind);
        brickXScale[kind] = shape.xScale;
        brickYScale[kind] = shape.yScale;
        brickColliderX[kind] = shape.colliderX;
        brickColliderY[kind] = shape.colliderY;
    }
    // Pink bricks keep the size the scene builds them at, so that whatever restores a brick to its kind's
    // scale (the hit animation) gives a pink brick back its own size.
    brickXScale[StageLayouts::kPink] = pinkBrickScale.x;
    brickYScale[StageLayouts::kPink] = pinkBrickScale.y;
}

void Stages::ValidateStageSelect() {
    if (StageLayouts::IsLayout(stageSelectInt)) {
        return;
    }
    engine::Log::Warning("Stage layout " + std::to_string(stageSelectInt) +
                         " does not exist (layouts are 0 to 22); layout 0 is used instead.");
    stageSelectInt = 0;
}

// The first label stands for all of them: if it already has the wanted size, the others are taken
// to have it too and nothing is written.
void Stages::SetBrickLabelSize() {
    std::vector<engine::Text*>& labels = uiManager->brickText;
    if (labels.empty() || labels[0] == nullptr) {
        return;
    }
    const int fontSize =
        baseBrickHitpoints < kSmallLabelHitpoints ? kLargeLabelFontSize : kSmallLabelFontSize;
    if (labels[0]->fontSize == fontSize) {
        return;
    }
    for (engine::Text* label : labels) {
        if (label != nullptr) {
            label->fontSize = fontSize;
        }
    }
}

// The ticket overrides level and prestige. A result of 0 means no shields at all, because
// SetUpBrick requires the chance to be greater than the roll.
float Stages::CurrentShieldChance() const {
    if (tickets->TicketActive[static_cast<std::size_t>(TicketsType_Enum::NoShields)]) {
        engine::Log::Info("Ticket No Shields active!");
        return 0.0f;
    }
    return ShieldChanceForLevel(main->currentLevel, CurrentPrestigeCount());
}

// Turns one pool brick into an active brick of the given kind and rolls its special flags. The
// caller passes numbers that match the layout's kinds; nothing here checks that they do.
void Stages::SetUpBrick(int brickInt, int kind, const MarkingCards& markingCards) {
    const auto i = static_cast<std::size_t>(brickInt);
    // Pool bricks are reused, so flags from an earlier stage would otherwise stay on.
    main->brickPoisonBool[i] = false;
    main->brickPoisonFriendBonus[i] = false;
    main->brickFireBool[i] = false;
    main->brickGemBool[i] = false;
    main->brickTreasureBool[i] = false;
    main->brickCashBool[i] = false;
    main->brickBombBool[i] = false;
    main->shieldBrickBool[i] = false;

    engine::GameObject& brick = *main->brickObject[i];
    brick.SetActive(true);
    // Pink bricks come from separate big objects whose scale, collider and picture size are left
    // as they are.
    if (kind != StageLayouts::kPink) {
        brick.GetTransform().SetLocalScale({brickXScale[kind], brickYScale[kind], 0.0f});
        // Main takes the colliders over when play starts, after the first stage is built; until then the
        // brick's own collider is the one.
        engine::BoxCollider2D* collider = i < main->brickBC.size() ? main->brickBC[i] : nullptr;
        if (collider == nullptr) {
            collider = brick.GetComponent<engine::BoxCollider2D>();
        }
        const engine::Vector2 size{brickColliderX[kind], brickColliderY[kind]};
        collider->SetSize(size);
        // Our bricks are drawn to their collider's size, so a blue brick looks square.
        if (i < main->brickSR.size() && main->brickSR[i] != nullptr) {
            main->brickSR[i]->size = size;
        }
    }

    const double hitpoints = baseBrickHitpoints * kKindHitpointFactor[kind];
    main->brickTypeInt[i] = kind;
    main->brickHitpoints[i] = hitpoints;
    main->brickHitpoinsFull[i] = hitpoints;
    main->brickValue[i] = hitpoints;

    // Only green bricks have their label switched on and written here.
    if (kind == StageLayouts::kGreen) {
        uiManager->brickTextObject[i]->SetActive(true);
        uiManager->brickText[i]->text = Converter::Instance()->GetNumberIntoString(hitpoints, false, false);
    }
    ++main->bricksActiveCount;
    main->brickHitpointsTotal += hitpoints;

    engine::Random& random = GetEngine().GetRandom();
    // The cash roll is drawn for every brick, but it is used only if the bomb roll did not win: a
    // brick is never both bomb and cash.
    const int cashRoll = random.Range(0, kPercentRoll);
    if (markingCards.bombActive) {
        const int bombRoll = random.Range(0, kPercentRoll);
        if (markingCards.bombBenefit >= static_cast<float>(bombRoll)) {
            main->brickBombBool[i] = true;
            // Only the current hit points are halved; the full hit points and the value stay. A
            // brick of 400 starts at 200 with a value of 400.
            main->brickHitpoints[i] /= 2.0;
        }
    }
    if (!main->brickBombBool[i] && main->cashBrickChance >= static_cast<float>(cashRoll)) {
        main->brickCashBool[i] = true;
        // A cash brick is worth its hit points times the bonus: 400 hit points with a bonus of 5
        // give a value of 2000.
        main->brickValue[i] = main->brickHitpoints[i] * static_cast<double>(main->cashBrickBonus);
    }
    if (markingCards.poisonActive) {
        const int poisonRoll = random.Range(0, kPercentRoll);
        if (markingCards.poisonBenefit > static_cast<float>(poisonRoll)) {
            main->brickPoisonBool[i] = true;
        }
    }
    // Green bricks never get a shield. A chance of 2 wins on rolls 0 and 1, and once
    // kMaxShieldBricks are placed further wins are ignored.
    if (kind != StageLayouts::kGreen) {
        const int shieldRoll = random.Range(0, kPercentRoll);
        if (shieldBrickChance > static_cast<float>(shieldRoll) && shieldBricksSpawned < kMaxShieldBricks) {
            assert(static_cast<std::size_t>(shieldBricksSpawned) < shieldBrickIcons.size());
            // The brick remembers which icon is its own. The same number indexes shieldBrickIcons,
            // so the counter may go up only after both uses.
            main->shieldBrickAssignedInt[i] = shieldBricksSpawned;
            main->shieldBrickBool[i] = true;
            engine::GameObject& icon = *shieldBrickIcons[static_cast<std::size_t>(shieldBricksSpawned)];
            icon.SetActive(true);
            const engine::Vector3 position = brick.GetTransform().Position();
            icon.GetTransform().SetPosition({position.x, position.y + kShieldIconOffsetY, 0.0f});
            ++shieldBricksSpawned;
        }
    }
}

// Benefits are looked up for active cards only; SetUpBrick tests the active flag before it uses a
// benefit.
Stages::MarkingCards Stages::ReadMarkingCards() const {
    MarkingCards markingCards;
    markingCards.bombActive = cards->cardActive[kCardBombBricks];
    if (markingCards.bombActive) {
        markingCards.bombBenefit = CardBenefit(kCardBombBricks);
    }
    markingCards.poisonActive = cards->cardActive[kCardPoisonedBricks];
    if (markingCards.poisonActive) {
        markingCards.poisonBenefit = CardBenefit(kCardPoisonedBricks);
    }
    return markingCards;
}

float Stages::CardBenefit(int card) const {
    const auto index = static_cast<std::size_t>(card);
    const int cardLevel = cards->cardLevel[index];
    // The level is used as a column index, so a value outside the table is answered with 0 instead
    // of being read.
    if (cardLevel < 0 || static_cast<std::size_t>(cardLevel) >= Cards::kLevelColumns) {
        engine::Log::Warning("Card " + std::to_string(card) + " has level " + std::to_string(cardLevel) +
                             ", which has no benefit; the stage set-up counts it as 0.");
        return 0.0f;
    }
    return cards->cardBenefit[index][static_cast<std::size_t>(cardLevel)];
}

// Makes the brick a pure gem brick by clearing its other marks. The shield flag is not touched,
// since the random pick leaves shielded bricks out.
void Stages::SetGemBrick(int brickInt) {
    const auto i = static_cast<std::size_t>(brickInt);
    main->brickGemBool[i] = true;
    main->brickPoisonBool[i] = false;
    main->brickPoisonFriendBonus[i] = false;
    main->brickFireBool[i] = false;
    main->brickTreasureBool[i] = false;
    main->brickCashBool[i] = false;
    main->brickBombBool[i] = false;
    uiManager->brickTextObject[i]->SetActive(false);
    // SetUpBrick counted this brick as active; taking it out again means bricksActiveCount covers
    // only the bricks other than the gem.
    --main->bricksActiveCount;
}

int Stages::CurrentPrestigeCount() const {
    return prestige->prestigeCount;
}

}  // namespace game
