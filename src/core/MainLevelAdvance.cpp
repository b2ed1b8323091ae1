// Main's level advance: the stage time, the long-lived balls, interest and the stage bonus, the warp and
// the skip roll, the next stage, and the stage-bonus, skip and warp banners.
#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/Converter.h"
#include "core/LevelsPerSecond.h"
#include "core/Main.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "goals/Achievements.h"
#include "goals/GameEventNumbers.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "playfield/Ball.h"
#include "playfield/BlackHoleController.h"
#include "playfield/Stages.h"
#include "progression/BadgeNumbers.h"
#include "progression/Prestige.h"
#include "ui/AnimText.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Interest is at most this many stage bonuses.
constexpr double kInterestStageBonusCap = 100000.0;
// A warp happens on one roll in this many.
constexpr int kWarpRollRange = 100;
// Skip rolls are drawn in 0..kSkipRollRange - 1; a chance above the highest roll skips on every draw.
constexpr int kSkipRollRange = 100;

// Stage-time ring: slots, the mean when nothing was counted, and the largest plausible entry.
constexpr int kStageTimeSlots = 3;
constexpr float kMeanWithoutStages = 0.2f;
constexpr double kStageTimeCeiling = 1e300;

// A ball that lived through this many stages is respawned (a mini scatter ball is switched off).
constexpr int kStagesBeforeRespawn = 10;

constexpr double kBannerSeconds = 2.0;

std::string Formatted(double value) {
    const Converter* converter = Converter::Instance();
    assert(converter != nullptr && "the scene needs a Converter");
    return converter->GetNumberIntoString(value, false, false);
}

// The skip and warp banner: shown with its two texts, or switched off.
void ShowSkipBanner(const UIManager* uiManager, const std::string& top, const std::string& bottom) {
    // The banner object is the one piece this needs. A missing text field is passed over, so the
    // banner can still appear with just one of its two lines.
    if (uiManager == nullptr || uiManager->stageSkippedTextObject == nullptr) {
        return;
    }
    uiManager->stageSkippedTextObject->SetActive(true);
    if (uiManager->stageSkippedTopText != nullptr) {
        uiManager->stageSkippedTopText->text = top;
    }
    if (uiManager->stageSkippedBottomText != nullptr) {
        uiManager->stageSkippedBottomText->text = bottom;
    }
}

void HideSkipBanner(const UIManager* uiManager) {
    if (uiManager != nullptr && uiManager->stageSkippedTextObject != nullptr) {
        uiManager->stageSkippedTextObject->SetActive(false);
    }
}

}  // namespace

// Runs one completed stage from payment to the next layout. The order matters: interest is taken
// from the balance before the bonus is added, the skip cash is worked out before it is recorded,
// and the level is final before the stage is picked, the level text is written and the perk tiers
// are checked.
void Main::NextLevel() {
    assert(stages != nullptr && cards != nullptr && prestige != nullptr && uiManager != nullptr);
    engine::Random& random = GetEngine().GetRandom();

    // Stage time.
    if (levelsPerSecCounter < 0) {
        // The steps below keep the counter in 0 to 2, so a negative value can only come from
        // outside this method and is logged. A value past the end wraps to slot 0 without a
        // message.
        engine::Log::Warning("Stage-time slot " + std::to_string(levelsPerSecCounter) +
                             " is not in the ring; slot 0 is used");
        levelsPerSecCounter = 0;
    } else if (levelsPerSecCounter >= kStageTimeSlots) {
        levelsPerSecCounter = 0;
    }
    levelsPerSecArray[static_cast<std::size_t>(levelsPerSecCounter)] = stages->stageTimer;
    // The slots are written in the order 0, 1, 2, 0, so the ring holds the times of the last three
    // stages.
    levelsPerSecCounter = levelsPerSecCounter >= kStageTimeSlots - 1 ? 0 : levelsPerSecCounter + 1;
    levelsPerSecTemp = 0.0f;
    levelsPerSecDataPoints = 0;
    // Zero marks an empty slot and is left out of the mean: times of 4, 0 and 6 s give 10 / 2 = 5
    // s. A slot is added to the sum before it is tested, so a NaN makes this call's mean NaN too,
    // while the cleared slot no longer affects the next call.
    for (float& slot : levelsPerSecArray) {
        if (slot == 0.0f) {
            continue;
        }
        levelsPerSecTemp += slot;
        ++levelsPerSecDataPoints;
        if (std::isnan(slot)) {
            slot = 0.0f;
            engine::Log::Info("Cash detected NaN, reset");
        } else if (slot < 0.0f || static_cast<double>(slot) > kStageTimeCeiling) {
            slot = 0.0f;
        }
    }
    // With no slot counted this is 0 / 0, which is NaN in floating point and not a crash. The next
    // line turns that, and a NaN from a slot, into the fallback of 0.2 s. IdleCalcs later divides
    // the absence by this mean.
    const float mean = levelsPerSecTemp / static_cast<float>(levelsPerSecDataPoints);
    levelsPerSecReal = std::isnan(mean) ? kMeanWithoutStages : mean;
    // The timer is cleared only after its value went into the ring; clearing it earlier would
    // store an empty slot.
    stages->stageTimer = 0.0f;

    // Long-lived balls.
    for (std::size_t slot = 0; slot < ballObject.size() && slot < ball.size(); ++slot) {
        // Pool slots without an active ball do not age, so stagesAlive counts just the stages a
        // ball was in play.
        if (ballObject[slot] == nullptr || !ballObject[slot]->ActiveSelf() || ball[slot] == nullptr) {
            continue;
        }
        Ball& pooled = *ball[slot];
        ++pooled.stagesAlive;
        if (pooled.stagesAlive >= kStagesBeforeRespawn) {
            if (pooled.ballType == kMiniScatterBall) {
                ballObject[slot]->SetActive(false);
            } else {
                pooled.Respawn();
            }
        }
    }

    // Interest (on the balance before the stage bonus) and the stage bonus.
    double interest = 0.0;
    // The card's benefit is a fraction of the balance: with 1000 cash and a benefit of 0.02 the
    // interest is 20. With a stage bonus of 5 the cap is 500000, which stops a huge balance from
    // growing by its own size. If one operand is NaN, fmin returns the other.
    if (cards->cardActive[kCardInterest]) {
        interest = std::fmin(cash * static_cast<double>(cards->Benefit(kCardInterest)),
                             stageCompleteBonus * kInterestStageBonusCap);
        AddCash(interest);
    }
    // Without the card interest is still 0 here, so both sums stay as they are.
    cashEarnedFromInterestThisWorld += interest;
    cashEarnedFromInterestTotal += interest;
    AddCash(stageCompleteBonus);
    StageCompleteFunction(interest);
    // The bonus itself is paid with or without the card; the card decides only whether it counts
    // for these two goals.
    if (cards->cardActive[kCardStageBonus]) {
        if (missions != nullptr) {
            missions->AddMissionProgress(kMissionStageBonusPaidWithCard, stageCompleteBonus);
        }
        if (pass != nullptr) {
            pass->AddPassMissionProgress(kPassStageBonusPaidWithCard, stageCompleteBonus);
        }
    }
    // The index is tested for a negative value before the cast, since a negative int would become
    // a huge unsigned index.
    if (timer >= 0 && static_cast<std::size_t>(timer) < cashPerSecArray.size()) {
        cashPerSecArray[static_cast<std::size_t>(timer)] += stageCompleteBonus + interest;
    }
    cashEarnedFromStageBonusesThisWorld += stageCompleteBonus;
    cashEarnedFromStageBonusesTotal += stageCompleteBonus;

    const bool skipCardActive = cards->cardActive[kCardStageSkip];
    // The skipped stages' cash, stored for the banner and paid.
    auto paySkippedStages = [&] {
        // The caller sets stagesSkipped first. A bonus of 50 with 3 skipped stages pays 150, and
        // with the card active at a mastery of 2 it pays 300. The result is kept in
        // stagesSkippedValue because both the statistics and the banner read it.
        double value = stageCompleteBonus * static_cast<double>(stages->stagesSkipped);
        if (skipCardActive) {
            value *= static_cast<double>(cards->Mastery(kCardStageSkip));
        }
        stages->stagesSkippedValue = value;
        AddCash(value);
    };
    // Must run after paySkippedStages, whose stagesSkippedValue it adds to the bonus sums.
    auto recordSkippedStages = [&] {
        const int skipped = stages->stagesSkipped;
        cashEarnedFromStageBonusesThisWorld += stages->stagesSkippedValue;
        cashEarnedFromStageBonusesTotal += stages->stagesSkippedValue;
        // Near the cap the level counter gets just the levels that fit: 5 skipped stages from two
        // levels below the cap add 2 to Levels. The missions, the pass, the achievement and the
        // skip totals further down still get the full 5.
        if (currentLevel >= kLevelCap || currentLevel + skipped > kLevelCap) {
            if (levelsPerSecond != nullptr) {
                levelsPerSecond->Levels += kLevelCap - currentLevel;
            }
            currentLevel = kLevelCap;
        } else {
            if (levelsPerSecond != nullptr) {
                levelsPerSecond->Levels += skipped;
            }
            currentLevel += skipped;
        }
        if (missions != nullptr) {
            missions->AddMissionProgress(kMissionStagesSkipped, skipped);
            missions->AddMissionProgress(kMissionLevelsGained, skipped);
        }
        if (pass != nullptr) {
            pass->AddPassMissionProgress(kPassStagesSkipped, skipped);
            pass->AddPassMissionProgress(kPassLevelsGained, skipped);
        }
        if (Achievements* achievementsNow = Achievements::Instance()) {
            achievementsNow->UpdateAchievement(skipped, kAchievementLevelsGained);
        }
        stages->stagesSkippThisWorld += skipped;
        stages->stagesSkippTotal += skipped;
    };

    // Warp, else one level and the skip roll.
    const float warpBenefit = prestige->prestigeRewardBenefit[kBadgeLevelWarp];
    // The roll is drawn only once the badge is unlocked. The level test keeps a warp from passing
    // the record: with a benefit of 5 and a highest level of 100, the last level that can warp is
    // 94, and it lands on 94 + 6 = 100.
    const bool warp = prestige->prestigeRewardUnlockedBool[kBadgeLevelWarp] &&
                      random.Range(0, kWarpRollRange) == 0 &&
                      currentLevel < highestLevelEver - static_cast<double>(warpBenefit);
    if (warp) {
        // The extra 1 is the ordinary advance, which the other branch would have made. A warp
        // replaces both that step and the skip roll.
        stages->stagesSkipped = static_cast<int>(warpBenefit) + 1;
        paySkippedStages();
        recordSkippedStages();
        StartRoutine("BlackHoleFunction", BlackHoleFunction());
    } else {
        // At the cap the level stays put, and neither the missions, the pass nor the achievement
        // counts a gained level.
        if (currentLevel >= kLevelCap || currentLevel + 1.0 > kLevelCap) {
            currentLevel = kLevelCap;
        } else {
            if (levelsPerSecond != nullptr) {
                levelsPerSecond->Levels += 1.0;
            }
            currentLevel += 1.0;
            if (missions != nullptr) {
                missions->AddMissionProgress(kMissionLevelsGained, 1.0);
            }
            if (pass != nullptr) {
                pass->AddPassMissionProgress(kPassLevelsGained, 1.0);
            }
            if (Achievements* achievementsNow = Achievements::Instance()) {
                achievementsNow->UpdateAchievement(1.0, kAchievementLevelsGained);
            }
        }

        // Zero without the card, so a bonus from an earlier stage does not linger in the field.
        // The badge's share is added either way.
        cardSkipStageChance = skipCardActive ? cards->Benefit(kCardStageSkip) : 0.0f;
        stages->stageSkipChance = cardSkipStageChance + prestige->prestigeRewardBenefit[kBadgeStageSkip];
        const float chance = stages->stageSkipChance;
        // Only a roll at or above the chance ends the skips; when no roll can, nothing is skipped.
        if (chance > 0.0f) {
            stages->stagesSkipped = 0;
            stages->stageSkipCheckBool = true;
            // Rolls run from 0 to 99. A chance of exactly 99 still ends on a roll of 99, but 99.5
            // beats all of them and the loop below would never finish.
            if (chance > static_cast<float>(kSkipRollRange - 1)) {
                engine::Log::Warning("Stage skip chance " + std::to_string(chance) +
                                     "% leaves no roll that ends the skips; no stage is skipped");
                stages->stageSkipCheckBool = false;
            }
            // Rolls repeat until one fails, so several stages can be skipped at once. A chance of
            // 20 wins on rolls 0 to 19, which is 20 %, and two wins in a row come in 4 % of cases.
            while (stages->stageSkipCheckBool) {
                const int roll = random.Range(0, kSkipRollRange);
                if (chance > static_cast<float>(roll)) {
                    ++stages->stagesSkipped;
                } else {
                    stages->stageSkipCheckBool = false;
                }
            }
            if (stages->stagesSkipped >= 1) {
                if (skipCardActive) {
                    if (missions != nullptr) {
                        missions->AddMissionProgress(kMissionStagesSkippedWithCard, stages->stagesSkipped);
                    }
                    if (pass != nullptr) {
                        pass->AddPassMissionProgress(kPassStagesSkippedWithCard, stages->stagesSkipped);
                    }
                }
                paySkippedStages();
                // The banner reads stagesSkipped and stagesSkippedValue, both set by now. It does
                // not use the level, so starting it before or after recordSkippedStages makes no
                // difference to its text.
                StartRoutine("StageSkipFunction", StageSkipFunction());
                recordSkippedStages();
            }
        }
    }

    uiManager->CashUpdate();
    stages->PickRandomStage();
    stages->SetStage();
    uiManager->LevelTextUpdate();
    // Raised only at the end, so the warp test above compared against the record as it stood
    // before this advance.
    if (currentLevel > highestLevelEver) {
        highestLevelEver = currentLevel;
    }
    if (perks != nullptr) {
        perks->PerkTierCheck();
    }
}

// Writes the banner text and pays nothing. Interest of 0 leaves out the second line, so players
// without the card see the bonus alone.
void Main::StageCompleteFunction(double interestValue) {
    std::string banner = "Stage Bonus: $" + Formatted(stageCompleteBonus);
    if (interestValue > 0.0) {
        banner += "\n( Interest: $" + Formatted(interestValue) + " )";
    }
    if (uiManager != nullptr && uiManager->stageCompleteTextObject != nullptr) {
        uiManager->stageCompleteTextObject->SetText(banner);
    }
}

engine::Routine Main::StageSkipFunction() {
    // The count and the value are read before the wait, so a later stage that changes them does
    // not alter the text already shown.
    const int skipped = stages->stagesSkipped;
    ShowSkipBanner(uiManager,
                   skipped == 1 ? std::string("Stage Skipped!")
                                : std::string("Stage Skipped!  (x") + std::to_string(skipped) + ")",
                   std::string("$") + Formatted(stages->stagesSkippedValue));
    co_await engine::Wait(kBannerSeconds);
    HideSkipBanner(uiManager);
}

engine::Routine Main::BlackHoleFunction() {
    // The count is the warp benefit plus 1. Unlike the skip banner, this one shows it even when it
    // is 1.
    ShowSkipBanner(uiManager, std::string("Stage Warped!  (x") + std::to_string(stages->stagesSkipped) + ")",
                   std::string("$") + Formatted(stages->stagesSkippedValue));
    // Played before the wait, so the effect runs while the banner is up. Without a controller the
    // banner still appears.
    if (blackHoleController != nullptr) {
        blackHoleController->Play();
    }
    co_await engine::Wait(kBannerSeconds);
    HideSkipBanner(uiManager);
}

}  // namespace game
